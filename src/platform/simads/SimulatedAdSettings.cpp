/*
 * Holds the simulated ad market's settings as JSON text and back, per network and kind.
 * LoadOrCreate reads the file through Parse on top of the defaults, or writes the defaults out
 * when there is no file. Parse is all or nothing: the first error discards everything read and
 * hands back the base settings with a message. The name tables serve reading, writing and error
 * texts alike, so what ToJson writes uses the names Parse accepts.
 */
#include "platform/simads/SimulatedAdSettings.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/DataFiles.h"
#include "platform/JsonValue.h"
#include "platform/Log.h"

namespace lm {
namespace {

// The position is the network number used to index the settings, so the order must match
// SimulatedAdNetworks::Network. The names are also the keys in the file.
constexpr const char* kNetworkNames[SimulatedAdSettings::kNetworks] = {"ironsource", "engineads",
                                                                       "vungle"};
// Indexed by the integer value of the ad kind, which SimulatedAdNetworks casts for its lookups, so
// the order must follow that enum.
constexpr const char* kKindNames[SimulatedAdSettings::kKinds] = {"interstitial", "video"};

using Outcome = SimulatedAdKindSettings::Outcome;

std::string Quoted(std::string_view s) {
    return "'" + Log::Printable(s, 40) + "'";
}

// Used for a single latency and for both ends of a range. Zero and kMaxLatency themselves are
// accepted; a value that is not a number, not finite or out of range gives nullopt.
std::optional<double> Seconds(JsonValue v) {
    std::optional<double> d = v.AsNumber();
    if (!d || !std::isfinite(*d) || *d < 0 || *d > SimulatedAdKindSettings::kMaxLatency)
        return std::nullopt;
    return d;
}

// One kind's object; returns the error or "".
std::string ReadKind(JsonValue v, SimulatedAdKindSettings& out, const std::string& where) {
    // Fields are written into out as they are met, so an error can leave it half changed; Parse
    // therefore passes a working copy. Fields the object leaves out keep the value out already
    // had.
    if (!v.IsObject()) return where + " must be an object, not " + v.KindName();
    for (const auto& [key, value] : v.Members()) {
        if (key == "fill") {
            std::optional<double> f = value.AsNumber();
            // Written as a negated range test so that NaN, which fails every comparison, is
            // refused too.
            if (!f || !(*f >= 0 && *f <= 1)) return where + ".fill must be a number from 0 to 1";
            out.fill = *f;
        } else if (key == "latency") {
            if (value.IsArray()) {
                std::optional<double> lo, hi;
                // An array of any other length leaves both ends empty and falls into the same
                // error as a bad number. Equal ends are allowed.
                if (value.Size() == 2) {
                    lo = Seconds(value.At(0));
                    hi = Seconds(value.At(1));
                }
                if (!lo || !hi || *lo > *hi)
                    return where + ".latency must be [least, most] seconds (0 to 3600)";
                out.latency = *lo;
                out.latencyMax = *hi;
            } else {
                std::optional<double> s = Seconds(value);
                if (!s) return where + ".latency must be seconds from 0 to 3600 or [least, most]";
                // Both ends are set, since changing only one would leave the other from the base.
                // With a base of 1 to 3, "latency": 2 becomes 2 to 2, a fixed delay.
                out.latency = out.latencyMax = *s;
            }
        } else if (key == "outcome") {
            std::optional<std::string_view> name = value.AsString();
            // A value that is not a string takes the same path as an unknown name, so one message
            // covers both.
            std::optional<Outcome> o =
                name ? SimulatedAdSettings::OutcomeFrom(*name) : std::nullopt;
            if (!o)
                return where +
                       ".outcome must be \"player\", \"completed\", \"skipped\" or \"failed\"";
            out.outcome = *o;
        } else {
            return where + " has no field " + Quoted(key) + " (fields: fill, latency, outcome)";
        }
    }
    return "";
}

std::string Number(double d) {
    char buf[32];
    // Six significant digits without trailing zeros: 1 gives "1", 0.25 gives "0.25" and 1234.5678
    // is rounded to "1234.57".
    std::snprintf(buf, sizeof buf, "%.6g", d);
    return buf;
}

}  // namespace

SimulatedAdSettings SimulatedAdSettings::NoFill() {
    return SimulatedAdSettings{};
}

// Every load fills after 1 to 3 seconds; the outcome keeps the initial value of the struct.
SimulatedAdSettings SimulatedAdSettings::Defaults() {
    SimulatedAdSettings s;
    for (auto& network : s.networks)
        for (auto& kind : network) {
            kind.fill = 1;
            kind.latency = 1;
            kind.latencyMax = 3;
        }
    return s;
}

const char* SimulatedAdSettings::NetworkName(int network) {
    // An out-of-range number gives an empty string rather than a null pointer, so callers can
    // build a string from it.
    return network >= 0 && network < kNetworks ? kNetworkNames[network] : "";
}

std::optional<int> SimulatedAdSettings::NetworkIndex(std::string_view name) {
    for (int i = 0; i < kNetworks; ++i)
        if (name == kNetworkNames[i]) return i;
    return std::nullopt;
}

std::optional<int> SimulatedAdSettings::KindIndex(std::string_view name) {
    for (int i = 0; i < kKinds; ++i)
        if (name == kKindNames[i]) return i;
    return std::nullopt;
}

const char* SimulatedAdSettings::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Player:
            return "player";
        case Outcome::Completed:
            return "completed";
        case Outcome::Skipped:
            return "skipped";
        case Outcome::Failed:
            return "failed";
    }
    // Reached only by a value outside the four enumerators.
    return "player";
}

std::optional<Outcome> SimulatedAdSettings::OutcomeFrom(std::string_view name) {
    // Compares against OutcomeName, so the spellings read and written cannot drift apart. The
    // match is exact, including case.
    for (Outcome o : {Outcome::Player, Outcome::Completed, Outcome::Skipped, Outcome::Failed})
        if (name == OutcomeName(o)) return o;
    return std::nullopt;
}

SimulatedAdSettings::ParseResult SimulatedAdSettings::Parse(std::string_view text,
                                                            const SimulatedAdSettings& base) {
    // Starts out holding the base, so each early return below needs to set only the error.
    ParseResult result{base, ""};
    JsonDocument doc = JsonDocument::Parse(text);
    if (!doc.Ok()) {
        result.error = doc.Error();
        return result;
    }
    JsonValue root = doc.Root();
    if (!root.IsObject()) {
        result.error = std::string("the file must hold an object, not ") + root.KindName();
        return result;
    }
    // Changes gather in this copy and reach the result only after the last member has passed. A
    // file with a good "ironsource" and a bad "vungle" thus changes neither.
    SimulatedAdSettings read = base;
    for (const auto& [networkName, network] : root.Members()) {
        std::optional<int> n = NetworkIndex(networkName);
        if (!n) {
            result.error = "unknown network " + Quoted(networkName) +
                           " (networks: ironsource, engineads, vungle)";
            return result;
        }
        if (!network.IsObject()) {
            result.error =
                std::string(networkName) + " must be an object, not " + network.KindName();
            return result;
        }
        for (const auto& [kindName, kind] : network.Members()) {
            std::optional<int> k = KindIndex(kindName);
            if (!k) {
                result.error = std::string(networkName) + " has no kind " + Quoted(kindName) +
                               " (kinds: interstitial, video)";
                return result;
            }
            // The path passed in leads the message, as in "vungle.video.fill must be a number from
            // 0 to 1".
            std::string error =
                ReadKind(kind, read.At(*n, *k), std::string(networkName) + "." + kKindNames[*k]);
            if (!error.empty()) {
                result.error = error;
                return result;
            }
        }
    }
    result.settings = read;
    return result;
}

std::string SimulatedAdSettings::ToJson() const {
    std::string out = "{\n";
    for (int n = 0; n < kNetworks; ++n) {
        out += std::string("  \"") + kNetworkNames[n] + "\": {\n";
        for (int k = 0; k < kKinds; ++k) {
            const SimulatedAdKindSettings& s = At(n, k);
            // A fixed latency is written as one number and a range as a pair, so 2 and 2 give 2
            // while 1 and 3 give [1, 3]. ReadKind takes both forms.
            const std::string latency = s.latency == s.latencyMax ? Number(s.latency)
                                                                  : "[" + Number(s.latency) + ", " +
                                                                        Number(s.latencyMax) + "]";
            // JSON allows no trailing comma, so the last kind, and below it the last network, goes
            // without one.
            out += std::string("    \"") + kKindNames[k] + "\": {\"fill\": " + Number(s.fill) +
                   ", \"latency\": " + latency + ", \"outcome\": \"" + OutcomeName(s.outcome) +
                   "\"}" + (k + 1 < kKinds ? "," : "") + "\n";
        }
        out += std::string("  }") + (n + 1 < kNetworks ? "," : "") + "\n";
    }
    return out + "}\n";
}

SimulatedAdSettings SimulatedAdSettings::LoadOrCreate(DataFiles& files) {
    const SimulatedAdSettings defaults = Defaults();
    std::optional<std::vector<uint8_t>> bytes = files.ReadAll(kFileName);
    if (!bytes) {
        // A file that exists but cannot be read is left alone; writing the defaults here could
        // destroy someone's settings.
        if (files.Exists(kFileName)) {
            Log::Error(std::string("The ad network settings '") + kFileName +
                       "' cannot be read; the defaults apply");
            return defaults;
        }
        // The whole set is written so that there is a complete file to edit. A failed write is
        // only a warning, because the settings returned are the same either way.
        const std::string text = defaults.ToJson();
        if (!files.WriteAll(kFileName,
                            {reinterpret_cast<const uint8_t*>(text.data()), text.size()}))
            Log::Warning(std::string("The ad network settings '") + kFileName +
                         "' could not be written; the defaults apply");
        return defaults;
    }
    // The view points into bytes, which outlives the call. With the defaults as base, a file may
    // name just the fields it wants to change.
    ParseResult r = Parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), defaults);
    // A malformed file is not overwritten, so it can be corrected by hand using the logged reason.
    if (!r.error.empty()) {
        Log::Error(std::string("The ad network settings '") + kFileName +
                   "' are malformed; the defaults apply: " + r.error);
        return defaults;
    }
    return r.settings;
}

}  // namespace lm
