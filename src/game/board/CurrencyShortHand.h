#pragma once
// The one short form of coin amounts and the one form of countdowns in the game.
//
// ToShortHandString writes an amount with at most two decimals and a suffix per power of a
// thousand (K, M, B, T, Q, G, X). Bands and division are in 32-bit float, as the amounts are
// stored. Amounts below a thousand (zero and every negative amount) take no suffix. The text
// is culture-invariant: a full stop as decimal separator and a hyphen-minus.
//
// ToTimeString writes hours within the day, minutes and seconds with two digits each
// ("01:02:05"). Stateless; safe to call every frame (short results fit the small-string buffer).
#include <string>

namespace landmark {

class CurrencyShortHand {
  public:
    static constexpr float thousand = 1e3f;
    static constexpr float million = 1e6f;
    static constexpr float billion = 1e9f;
    static constexpr float trillion = 1e12f;
    static constexpr float quadrillion = 1e15f;
    static constexpr float gazillion = 1e18f;
    static constexpr float xillion = 1e21f;

    static std::string ToShortHandString(float currency);
    // True when the largest integer not above val, as a float, equals val.
    static bool IsInt(float val);
    // Negative durations are written with one leading "-"; a duration that is not a number
    // (NaN, infinite) is written as "00:00:00".
    static std::string ToTimeString(double seconds);
};

}  // namespace landmark
