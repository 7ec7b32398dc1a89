#pragma once
// How the simulated ad networks behave, per network and kind of ad: the chance that a load
// fills, how long a load takes, and how a shown ad ends (by the player on the ad canvas or
// the simulator's `adResult`, or by itself).
//
// The desktop game keeps them in "ad-networks.json" in its data directory, written with the
// defaults at the first start (every network fills after 1 to 3 s, the player ends each ad):
//
//   {"ironsource": {"interstitial": {"fill": 1, "latency": [1, 3], "outcome": "player"},
//                   "video": {...}},
//    "engineads": {...}, "vungle": {...}}
//
// `latency` is seconds, or [least, most] for a uniform draw; `outcome` is "player",
// "completed", "skipped" or "failed". Networks, kinds and fields may be left out (they keep
// the default); anything else (an unknown name, a value out of range) makes the whole file
// malformed: the reason is logged and the defaults apply.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

class DataFiles;

struct SimulatedAdKindSettings {
    enum class Outcome { Player, Completed, Skipped, Failed };

    double fill = 0;        // 0..1: the chance that a load succeeds
    double latency = 1;     // seconds a load takes, at least
    double latencyMax = 1;  // and at most
    Outcome outcome = Outcome::Player;

    static constexpr double kMaxLatency = 3600;
};

struct SimulatedAdParseResult;

struct SimulatedAdSettings {
    static constexpr int kNetworks = 3;  // in this order: ironsource, engineads, vungle
    static constexpr int kKinds = 2;     // interstitial, video
    static constexpr const char* kFileName = "ad-networks.json";

    std::array<std::array<SimulatedAdKindSettings, kKinds>, kNetworks> networks{};

    SimulatedAdKindSettings& At(int network, int kind) { return networks[network][kind]; }
    const SimulatedAdKindSettings& At(int network, int kind) const {
        return networks[network][kind];
    }

    // Nothing ever fills (the simulator and tests opt in network by network).
    static SimulatedAdSettings NoFill();
    // The desktop's first-start settings: every load fills after 1 to 3 s.
    static SimulatedAdSettings Defaults();

    static const char* NetworkName(int network);
    static std::optional<int> NetworkIndex(std::string_view name);
    static std::optional<int> KindIndex(std::string_view name);  // "interstitial", "video"
    static const char* OutcomeName(SimulatedAdKindSettings::Outcome outcome);
    static std::optional<SimulatedAdKindSettings::Outcome> OutcomeFrom(std::string_view name);

    using ParseResult = SimulatedAdParseResult;
    // Reads the file's text over `base`; on an error `settings` is `base` unchanged.
    static ParseResult Parse(std::string_view text, const SimulatedAdSettings& base);
    // The settings as the file's text (ends with a newline).
    std::string ToJson() const;

    // The desktop's settings: the file when it is good, else the defaults (logged). A missing
    // file is written with the defaults.
    static SimulatedAdSettings LoadOrCreate(DataFiles& files);
};

struct SimulatedAdParseResult {
    SimulatedAdSettings settings;  // the base, changed by what the text says
    std::string error;             // empty when the text was good
};

}  // namespace lm
