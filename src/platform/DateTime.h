#pragma once
// A local calendar date-time with whole seconds, as the device clock reports it.
// Text form is the invariant culture's general pattern "MM/dd/yyyy HH:mm:ss".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Seconds since 0001-01-01 00:00:00 (proleptic Gregorian); the basis of all arithmetic.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);

    DateTime AddSeconds(int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }
    // this - other, in seconds.
    int64_t SecondsSince(const DateTime& other) const { return ToSeconds() - other.ToSeconds(); }

    // "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Parses the form ToString writes; nullopt when the text is not such a date-time.
    static std::optional<DateTime> Parse(std::string_view text);
    // "YYYY-MM-DDTHH:MM:SS" (command lines of the tools).
    static std::optional<DateTime> ParseIso(std::string_view text);
    std::string ToIsoString() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace lm
