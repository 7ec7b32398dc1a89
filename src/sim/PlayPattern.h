#pragma once
// A player's rhythm of sessions for the balance bot: "continuous" (plays without a break) or
// "<session>@<period>", e.g. "10m@3h": plays 10 minutes every 3 hours; between two sessions the
// game is in the background and the device clock moves on. Durations are a number with the unit
// s, m or h ("90s", "1.5h"); the session must be shorter than the period.
#include <optional>
#include <string>
#include <string_view>

namespace landmark {

struct PlayPattern {
    double sessionSeconds = 0;  // 0: continuous
    double periodSeconds = 0;

    bool continuous() const { return sessionSeconds <= 0; }
    // Parses the text form; nullopt with `error` set when it is not one.
    static std::optional<PlayPattern> Parse(std::string_view text, std::string* error);
    std::string ToString() const;
};

}  // namespace landmark
