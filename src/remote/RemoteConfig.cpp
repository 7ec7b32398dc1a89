/*
 * Turns a JSON file into ad settings per publisher and game, and writes one set of settings as
 * XML. Load reads the file and passes its text to Parse, which checks every level through
 * ReadSettings and stops at the first mistake with a message naming the place. Nothing of a faulty
 * file is returned, so a caller gets a whole configuration or none. For then picks the settings of
 * a game, falling back to its publisher's and finally the general ones, and ToXml renders them.
 */
#include "remote/RemoteConfig.h"

#include <fstream>
#include <sstream>

#include "platform/json/Json.h"

namespace landmark {
namespace {

using json = lm::Json;

// The placements a promotion may name in its type; the comparison is exact, case included.
constexpr const char* kAdTypes[] = {
    "BannerTopLeft", "BannerTop",        "BannerTopRight", "BannerLeft",        "BannerCenter",
    "BannerRight",   "BannerBottomLeft", "BannerBottom",   "BannerBottomRight", "Video"};

// Works in a single pass over the input, so the ampersand of an entity just written is not escaped
// again. Quotes are replaced too, though element text alone would not need it.
void Escape(std::string_view text, std::string& out) {
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
}

// Only the text is escaped; the name goes out as it is, so it must be a valid XML name.
void Element(std::string& out, const char* name, std::string_view text) {
    out += "  <";
    out += name;
    out += '>';
    Escape(text, out);
    out += "</";
    out += name;
    out += ">\n";
}

// The tokens "a" and "b" give "a,b"; an empty list gives an empty text.
std::string Join(const std::vector<std::string>& tokens) {
    std::string text;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (i) text += ',';
        text += tokens[i];
    }
    return text;
}

// Reads one settings object; false with the reason, naming `where`.
bool ReadSettings(const json& j, const std::string& where, RemoteSettings& s, std::string* error) {
    // Always returns false, so a check can report its reason and leave in one statement. It writes
    // through error unchecked, so the pointer must not be null.
    auto fail = [&](const std::string& why) {
        *error = where + ": " + why;
        return false;
    };
    if (!j.is_object()) return fail("must be an object");
    // Settings are stored as they are met, so after a failure s may be partly filled and must be
    // discarded, as the callers do.
    for (const auto& [key, value] : j.items()) {
        if (key == "interstitialRate") {
            if (!value.is_number_integer() || value.get<int64_t>() < 0 ||
                value.get<int64_t>() > 100000)
                return fail("interstitialRate must be a whole number from 0 to 100000");
            s.interstitialRate = value.get<int>();
        } else if (key == "testDevices" || key == "bannerPriority" ||
                   key == "interstitialPriority" || key == "videoPriority") {
            if (!value.is_array()) return fail(key + " must be an array of texts");
            std::vector<std::string> tokens;
            for (const json& t : value) {
                if (!t.is_string()) return fail(key + " must be an array of texts");
                const std::string token = t.get<std::string>();
                // ToXml joins the entries with commas, so an entry "a,b" would come out as two.
                if (token.find(',') != std::string::npos)
                    return fail(key + " entries cannot hold a comma");
                tokens.push_back(token);
            }
            // The outer test admits just four keys, so the last branch can only be videoPriority.
            // A fifth list has to be added in both places.
            auto& field = key == "testDevices"            ? s.testDevices
                          : key == "bannerPriority"       ? s.bannerPriority
                          : key == "interstitialPriority" ? s.interstitialPriority
                                                          : s.videoPriority;
            // Assigned even when the array is empty: an empty list counts as set and gives an
            // empty element, while an absent key gives no element at all.
            field = std::move(tokens);
        } else if (key == "promotion") {
            // An explicit null means no promotion, the same result as leaving the key out of a
            // fresh settings object.
            if (value.is_null()) {
                s.promotion.reset();
                continue;
            }
            if (!value.is_object()) return fail("promotion must be an object or null");
            RemoteSettings::Promotion p;
            // Pairs each key with the member it fills, so all six texts share one check. Every one
            // is required, though an empty text is accepted.
            for (auto [name, field] :
                 {std::pair{"type", &p.type}, std::pair{"name", &p.name},
                  std::pair{"bundle", &p.bundle}, std::pair{"iosId", &p.iosId},
                  std::pair{"image", &p.image}, std::pair{"video", &p.video}}) {
                if (!value.contains(name) || !value[name].is_string())
                    return fail(std::string("promotion.") + name + " must be a text");
                *field = value[name].get<std::string>();
            }
            bool known = false;
            for (const char* t : kAdTypes) known = known || p.type == t;
            if (!known) return fail("promotion.type '" + p.type + "' is not a placement");
            // The one optional key of a promotion; without it the member keeps its default.
            if (value.contains("consistent")) {
                if (!value["consistent"].is_boolean())
                    return fail("promotion.consistent must be true or false");
                p.consistent = value["consistent"].get<bool>();
            }
            // Stored only once every check has passed, so a half-read promotion never reaches the
            // settings.
            s.promotion = std::move(p);
        } else {
            // An unknown key is an error, so a misspelt setting is reported rather than silently
            // ignored.
            return fail("unknown setting '" + key + "'");
        }
    }
    return true;
}

}  // namespace

// The unset lists are left out, while the interstitial rate and the cross-promotion switch are
// written every time. The element names differ from the JSON keys, so renaming one side does not
// rename the other.
std::string RemoteSettings::ToXml() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AdNetwork>\n";
    if (testDevices) Element(out, "AdmobTestDevices", Join(*testDevices));
    if (bannerPriority) Element(out, "bannerPriorityPattern", Join(*bannerPriority));
    Element(out, "interstitialRateGameOver", std::to_string(interstitialRate));
    if (interstitialPriority)
        Element(out, "interstitialPriorityPattern", Join(*interstitialPriority));
    if (videoPriority) Element(out, "videoPriorityPattern", Join(*videoPriority));
    Element(out, "showCrossPromo", promotion ? "1" : "0");
    // The details follow only when the switch above is 1.
    if (promotion) {
        Element(out, "crossPromoAdType", promotion->type);
        Element(out, "crossPromoGameName", promotion->name);
        Element(out, "crossPromoGameBundle", promotion->bundle);
        Element(out, "crossPromoGameIOSID", promotion->iosId);
        Element(out, "isConsistent", promotion->consistent ? "1" : "0");
        Element(out, "crossPromoBannerImageName", promotion->image);
        Element(out, "promoVideoName", promotion->video);
    }
    out += "</AdNetwork>\n";
    return out;
}

// On failure the reason is written to error, which must not be null; on success error is left
// untouched.
std::optional<RemoteConfig> RemoteConfig::Parse(std::string_view text, std::string* error) {
    const json j = lm::JsonText::Parse(text).value;
    if (j.is_discarded()) {
        *error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        *error = "the file must hold one JSON object";
        return std::nullopt;
    }
    // Filled step by step and returned only at the end; each early return drops what was read so
    // far.
    RemoteConfig c;
    for (const auto& [key, value] : j.items()) {
        if (key == "allowOrigin") {
            if (!value.is_string()) {
                *error = "allowOrigin must be a text";
                return std::nullopt;
            }
            c.allowOrigin_ = value.get<std::string>();
            if (c.allowOrigin_.find_first_of("\r\n") != std::string::npos) {
                *error = "allowOrigin cannot hold a line break";
                return std::nullopt;
            }
        } else if (key == "default") {
            if (!ReadSettings(value, "default", c.defaults_, error)) return std::nullopt;
        } else if (key == "publishers") {
            if (!value.is_object()) {
                *error = "publishers must be an object";
                return std::nullopt;
            }
            for (const auto& [publisherKey, p] : value.items()) {
                // Builds up the path used in messages: a bad game "g" of publisher "p" is reported
                // under "publishers.p.games.g".
                const std::string where = "publishers." + publisherKey;
                if (!p.is_object()) {
                    *error = where + " must be an object";
                    return std::nullopt;
                }
                Publisher publisher;
                publisher.key = publisherKey;
                for (const auto& [field, v] : p.items()) {
                    if (field == "default") {
                        // Starts from fresh settings, not from a copy of the general defaults:
                        // whatever this object leaves out stays at its built-in value.
                        RemoteSettings s;
                        if (!ReadSettings(v, where + ".default", s, error)) return std::nullopt;
                        publisher.defaults = std::move(s);
                    } else if (field == "games") {
                        if (!v.is_object()) {
                            *error = where + ".games must be an object";
                            return std::nullopt;
                        }
                        for (const auto& [bundle, g] : v.items()) {
                            RemoteSettings s;
                            if (!ReadSettings(g, where + ".games." + bundle, s, error))
                                return std::nullopt;
                            // The bundle is kept as the key under which For looks the game up.
                            publisher.games.emplace_back(bundle, std::move(s));
                        }
                    } else {
                        *error = where + ": unknown field '" + field + "'";
                        return std::nullopt;
                    }
                }
                c.publishers_.push_back(std::move(publisher));
            }
        } else {
            *error = "unknown field '" + key + "'";
            return std::nullopt;
        }
    }
    return c;
}

// Adds the path in front of Parse's message, so the reason also says which file was at fault.
std::optional<RemoteConfig> RemoteConfig::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto config = Parse(text.str(), error);
    if (!config) *error = path + ": " + *error;
    return config;
}

// Settings are chosen whole and never merged: a game that sets only interstitialRate does not take
// its bannerPriority from the publisher. The result refers into this object, so it must not
// outlive it.
const RemoteSettings& RemoteConfig::For(std::string_view publisher, std::string_view bundle) const {
    for (const Publisher& p : publishers_) {
        if (p.key != publisher) continue;
        for (const auto& [b, settings] : p.games)
            if (b == bundle) return settings;
        // A known publisher without defaults of its own ends up at the general ones, just like an
        // unknown publisher.
        if (p.defaults) return *p.defaults;
    }
    return defaults_;
}

size_t RemoteConfig::gameCount() const {
    // Counts the games listed under publishers; the defaults add nothing.
    size_t n = 0;
    for (const Publisher& p : publishers_) n += p.games.size();
    return n;
}

}  // namespace landmark
