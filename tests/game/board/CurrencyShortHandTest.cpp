/*
 * Pins down how amounts and durations are turned into short text, with tables of inputs and exact
 * expected strings. The amounts sit on and just beside the band limits, where float rounding
 * decides the result. The durations cover rounding, dropped days, negative values and values that
 * are not finite.
 */
#include "game/board/CurrencyShortHand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace landmark {
namespace {

struct ShortHandCase {
    float amount;
    const char* expected;
};

// Each band's lower bound is included and its upper bound excluded; the float just below a
// bound stays in the lower band and rounds up to 1000.00 there.
TEST(CurrencyShortHandTest, ShortHandAtEveryBandEdge) {
    // An amount is divided by its band's unit and gets two decimals only when the quotient is not
    // whole: 1500 gives 1.50K, 1000 gives 1K. X is the last band, so 1e24 stays 1000X. Negative
    // amounts get no suffix.
    const ShortHandCase cases[] = {
        {0, "0"},
        {-0.0f, "0"},
        {7, "7"},
        {12.5f, "12.50"},
        {0.25f, "0.25"},
        {999.999f, "1000.00"},
        {std::nextafter(1e3f, 0.0f), "1000.00"},
        {1000, "1K"},
        {1500, "1.50K"},
        {1234, "1.23K"},
        {999999, "1000.00K"},
        {std::nextafter(1e6f, 0.0f), "1000.00K"},
        {1e6f, "1M"},
        {2.5e6f, "2.50M"},
        {std::nextafter(1e9f, 0.0f), "1000.00M"},
        {3e9f, "3B"},
        {1e12f, "1T"},
        {4.5e12f, "4.50T"},
        {1e15f, "1Q"},
        {1e18f, "1G"},
        {std::nextafter(1e21f, 0.0f), "1000.00G"},
        {1e21f, "1X"},
        {2.5e23f, "250X"},
        {1e24f, "1000X"},
        {std::numeric_limits<float>::max(),
         "340282356122255360X"},  // the float quotient, written exactly
        {-5, "-5"},
        {-0.5f, "-0.50"},
        {-1500, "-1500"},
        {-2.5e6f, "-2500000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyShortHand::ToShortHandString(c.amount), c.expected)
            << "amount " << c.amount;
}

TEST(CurrencyShortHandTest, AmountsThatAreNotNumbersStayReadable) {
    // NaN falls in no band, positive infinity ends in the last one and keeps its X, and negative
    // infinity goes without a suffix like other negative amounts.
    EXPECT_EQ(CurrencyShortHand::ToShortHandString(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(CurrencyShortHand::ToShortHandString(std::numeric_limits<float>::infinity()),
              "InfinityX");
    EXPECT_EQ(CurrencyShortHand::ToShortHandString(-std::numeric_limits<float>::infinity()),
              "-Infinity");
}

// -2.5 floors to -3 and so is not whole; 1e30 would overflow an integer, which is why the
// comparison stays in float.
TEST(CurrencyShortHandTest, IsIntComparesTheFloorInFloat) {
    const struct {
        float value;
        bool whole;
    } cases[] = {{3, true},      {3.5f, false}, {-2, true},
                 {-2.5f, false}, {1e30f, true}, {0.001f, false}};
    for (const auto& c : cases) EXPECT_EQ(CurrencyShortHand::IsInt(c.value), c.whole) << c.value;
}

// The order is rounding to milliseconds, then cutting: 59.9996 becomes 60.000 and shows a minute,
// 59.9994 becomes 59.999 and shows 59 seconds. Values that are not finite or are far too large
// give zero.
TEST(CurrencyShortHandTest, TimeStringAtItsEdges) {
    const struct {
        double seconds;
        const char* expected;
    } cases[] = {
        {0, "00:00:00"},
        {3725, "01:02:05"},
        {25 * 3600.0, "01:00:00"},
        {59.6, "00:00:59"},     // the fraction is cut off
        {59.9996, "00:01:00"},  // but the duration is first taken to the millisecond
        {59.9994, "00:00:59"},
        {86399, "23:59:59"},
        {86400, "00:00:00"},  // whole days are dropped
        {3 * 3600.0 + 5, "03:00:05"},
        {-5, "-00:00:05"},
        {-3725, "-01:02:05"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
        {std::numeric_limits<double>::infinity(), "00:00:00"},
        {1e300, "00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyShortHand::ToTimeString(c.seconds), c.expected) << c.seconds;
}

}  // namespace
}  // namespace landmark
