/*
 * Converts between calendar fields and a count of seconds, and between the fields and two fixed
 * text layouts. Dates go through a day number: DaysFromCivil and CivilFromDays are inverses
 * counted from 1970, and kDaysFromYearOneToEpoch moves that origin to year 1. Both parsers share
 * ParseFixed and differ only in their field tables and separators. Parsing checks ranges, while
 * ToSeconds takes the fields as they are, so a caller that fills them by hand must keep them
 * valid.
 */
#include "platform/DateTime.h"

#include <cstdio>

namespace lm {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysFromYearOneToEpoch = 719162;

bool IsLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 (Howard Hinnant's days_from_civil); valid for every year.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is taken to start in March, so the leap day falls at its end and the month lengths
    // follow one formula. For 2000-03-01, era is 5 and doe is 0, giving 5 * 146097 - 719468 =
    // 11017.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days gathered so far, so that dividing by 365 gives the year within the
    // 400-year era, 0 to 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March: doy 306 gives mp 10, which is January 1 of the next calendar
    // year.
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2);
}

int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division rounds towards zero; this rounds down. For -1 second and 86400 it gives day -1,
    // leaving 86399 seconds, or 23:59:59.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Reads exactly `count` decimal digits at `pos`; false when any of them is not a digit.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// The month is tested before DaysInMonth uses it as an array index.
bool IsValid(const DateTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

struct Field {
    size_t pos, count;
    int DateTime::*member;
};

// Parses a fixed 19-character layout: digits at the fields' places, `separators` at the others.
std::optional<DateTime> ParseFixed(std::string_view text, const Field (&fields)[6],
                                   const char (&separators)[20]) {
    // With the length fixed at 19, no field position in the tables can run past the text.
    if (text.size() != 19) return std::nullopt;
    DateTime result;
    for (const Field& field : fields) {
        if (!ReadDigits(text, field.pos, field.count, result.*field.member)) return std::nullopt;
    }
    for (size_t i = 0; i < 19; ++i) {
        // A '#' marks a digit place, already read above.
        if (separators[i] != '#' && text[i] != separators[i]) return std::nullopt;
    }
    if (!IsValid(result)) return std::nullopt;
    return result;
}

}  // namespace

int64_t DateTime::ToSeconds() const {
    const int64_t days = DaysFromCivil(year, month, day) + kDaysFromYearOneToEpoch;
    return days * kSecondsPerDay + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const int64_t rest = seconds - days * kSecondsPerDay;
    DateTime t;
    int64_t year = 0;
    CivilFromDays(days - kDaysFromYearOneToEpoch, year, t.month, t.day);
    t.year = static_cast<int>(year);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string DateTime::ToString() const {
    char buffer[64];
    // A year above 9999 widens the text past 19 characters, and Parse then refuses it.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour,
                  minute, second);
    return buffer;
}

std::string DateTime::ToIsoString() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    static constexpr Field kFields[6] = {{0, 2, &DateTime::month},   {3, 2, &DateTime::day},
                                         {6, 4, &DateTime::year},    {11, 2, &DateTime::hour},
                                         {14, 2, &DateTime::minute}, {17, 2, &DateTime::second}};
    return ParseFixed(text, kFields, "##/##/#### ##:##:##");
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    static constexpr Field kFields[6] = {{0, 4, &DateTime::year},    {5, 2, &DateTime::month},
                                         {8, 2, &DateTime::day},     {11, 2, &DateTime::hour},
                                         {14, 2, &DateTime::minute}, {17, 2, &DateTime::second}};
    return ParseFixed(text, kFields, "####-##-##T##:##:##");
}

}  // namespace lm
