#include "game/board/CurrencyShortHand.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace landmark {
namespace {

// printf follows the C locale's decimal point; the game's text is culture-invariant.
void MakeInvariant(char* buffer) {
    for (char* p = buffer; *p; ++p)
        if (*p == ',') *p = '.';
}

// Writes the digits of a whole number below 10^15 at p; returns the end.
char* WriteWhole(char* p, uint64_t n) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) *p++ = digits[--count];
    return p;
}

// q as an integer when it is whole, otherwise fixed-point to the nearest hundredth, as printf's
// "%.0f" and "%.2f" write it. Below 10^7 without printf (the coins are written whenever they
// change, several times a second): a float times 100 is exact in a double (24 + 7 bits), so
// rounding that product to the nearest whole number, ties to even, is printf's rounding.
void WriteAmount(char* buffer, size_t size, float q) {
    const double d = q;
    if (size >= 32 && std::fabs(d) < 1e7) {
        char* p = buffer;
        if (d < 0) *p++ = '-';
        if (CurrencyShortHand::IsInt(q)) {
            p = WriteWhole(p, static_cast<uint64_t>(std::fabs(d)));
        } else {
            const auto hundredths = static_cast<uint64_t>(std::fabs(std::nearbyint(d * 100.0)));
            p = WriteWhole(p, hundredths / 100);
            *p++ = '.';
            *p++ = static_cast<char>('0' + hundredths / 10 % 10);
            *p++ = static_cast<char>('0' + hundredths % 10);
        }
        *p = '\0';
        return;
    }
    if (CurrencyShortHand::IsInt(q))
        std::snprintf(buffer, size, "%.0f", d);
    else
        std::snprintf(buffer, size, "%.2f", d);
    MakeInvariant(buffer);
}

std::string Banded(float currency, float unit, const char* suffix) {
    // The division stays in float: a quotient just below the next band prints as 1000.00.
    const float q = currency / unit;
    char buffer[64];
    WriteAmount(buffer, sizeof buffer, q);
    std::string out(buffer);
    out += suffix;
    return out;
}

}  // namespace

bool CurrencyShortHand::IsInt(float val) {
    return static_cast<float>(std::floor(val)) == val;
}

std::string CurrencyShortHand::ToShortHandString(float currency) {
    if (std::isnan(currency)) return "NaN";
    if (currency == 0) return "0";  // also -0, which printf would write as "-0"
    if (currency < thousand) {
        // -3.4e38 written in full needs 40 digits; the buffer has room.
        char buffer[64];
        if (std::isinf(currency)) return "-Infinity";
        WriteAmount(buffer, sizeof buffer, currency);
        return buffer;
    }
    if (currency < million) return Banded(currency, thousand, "K");
    if (currency < billion) return Banded(currency, million, "M");
    if (currency < trillion) return Banded(currency, billion, "B");
    if (currency < quadrillion) return Banded(currency, trillion, "T");
    if (currency < gazillion) return Banded(currency, quadrillion, "Q");
    if (currency < xillion) return Banded(currency, gazillion, "G");
    if (std::isinf(currency)) return "InfinityX";
    return Banded(currency, xillion, "X");
}

std::string CurrencyShortHand::ToTimeString(double seconds) {
    // Beyond about 292 million years the milliseconds no longer fit; nothing real lasts that long.
    constexpr double kMaxSeconds = 9.0e15;
    if (!std::isfinite(seconds) || std::fabs(seconds) > kMaxSeconds) return "00:00:00";
    const int64_t totalMs = std::llround(seconds * 1000.0);
    const bool negative = totalMs < 0;
    const int64_t ms = negative ? -totalMs : totalMs;
    const int hours = static_cast<int>((ms / 3600000) % 24);
    const int minutes = static_cast<int>((ms / 60000) % 60);
    const int secs = static_cast<int>((ms / 1000) % 60);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s%02d:%02d:%02d", negative ? "-" : "", hours, minutes,
                  secs);
    return buffer;
}

}  // namespace landmark
