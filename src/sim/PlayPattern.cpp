/*
 * Converts a play rhythm between its text form and two lengths in seconds. Parse splits at the
 * '@', reads each side as a duration and checks the two against each other; ToString goes the
 * other way, choosing a unit for each length.
 */
#include "sim/PlayPattern.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace landmark {
namespace {

// "10m" -> 600; nullopt for anything else (no unit, a unit of its own, not above 0).
std::optional<double> ParseDuration(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    const char unit = text.back();
    const double scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : 0;
    if (scale == 0) return std::nullopt;
    const std::string number(text.substr(0, text.size() - 1));
    // strtod alone would also take signs, exponents, hex, "inf" and leading spaces; only digits
    // and dots get through to it.
    if (number.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // Catches what the character test lets pass: for "1.2.3" strtod stops after 1.2, before the
    // end of the text.
    if (end != number.c_str() + number.size() || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value * scale;
}

// Picks the largest unit that divides evenly, so the text may differ from what was parsed: "1.5h"
// is 5400 seconds and comes back as "90m".
std::string DurationText(double seconds) {
    char text[32];
    if (std::fmod(seconds, 3600) == 0)
        std::snprintf(text, sizeof text, "%gh", seconds / 3600);
    else if (std::fmod(seconds, 60) == 0)
        std::snprintf(text, sizeof text, "%gm", seconds / 60);
    else
        std::snprintf(text, sizeof text, "%gs", seconds);
    return text;
}

}  // namespace

std::optional<PlayPattern> PlayPattern::Parse(std::string_view text, std::string* error) {
    if (text == "continuous") return PlayPattern{};
    const size_t at = text.find('@');
    std::optional<double> session, period;
    if (at != std::string_view::npos) {
        session = ParseDuration(text.substr(0, at));
        period = ParseDuration(text.substr(at + 1));
    }
    // Text without '@' leaves both values empty and ends here too. `error` is written without a
    // check, so callers must pass a valid pointer.
    if (!session || !period) {
        *error =
            "a pattern is \"continuous\" or SESSION@PERIOD such as 10m@3h (units s, m, h), "
            "not '" +
            std::string(text) + "'";
        return std::nullopt;
    }
    // Compared in seconds, so "180m@3h" is refused as equal.
    if (*session >= *period) {
        *error = "the session of '" + std::string(text) + "' must be shorter than its period";
        return std::nullopt;
    }
    return PlayPattern{*session, *period};
}

std::string PlayPattern::ToString() const {
    if (continuous()) return "continuous";
    return DurationText(sessionSeconds) + "@" + DurationText(periodSeconds);
}

}  // namespace landmark
