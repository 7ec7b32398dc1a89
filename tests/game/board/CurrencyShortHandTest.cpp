#include "game/board/CurrencyShortHand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// The amount as printf writes it ("%.0f" when whole, else "%.2f"), the band's suffix after it.
std::string AsPrintfWritesIt(float currency) {
    const char* suffixes[] = {"", "K", "M", "B", "T", "Q", "G", "X"};
    const float units[] = {1, 1e3f, 1e6f, 1e9f, 1e12f, 1e15f, 1e18f, 1e21f};
    int band = 0;
    if (currency >= 1e3f)
        while (band < 7 && currency >= units[band + 1]) ++band;
    const float q = band == 0 ? currency : currency / units[band];
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, CurrencyShortHand::IsInt(q) ? "%.0f" : "%.2f",
                  static_cast<double>(q));
    return std::string(buffer) + suffixes[band];
}

// Amounts are written without printf: every one reads as printf would write it, ties of the
// rounding to hundredths (0.125, 2.5 thousand and 5 ...) and negative amounts included.
TEST(CurrencyShortHandTest, EveryAmountReadsAsPrintfWritesIt) {
    std::vector<float> amounts = {0.125f,      0.375f,      2.675f,   1.005f,     -0.125f,
                                  -0.001f,     -999.995f,   999.995f, 2500.5f,    1234.5f,
                                  0.5f,        7.0f,        -7.0f,    9999999.0f, 1e7f,
                                  16777217.0f, 123456.789f, 1e20f,    3e38f};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> exponent(-3, 30);
    std::uniform_int_distribution<int> cents(-100000, 100000);
    for (int i = 0; i < 200000; ++i) {
        amounts.push_back(std::pow(10.0f, exponent(random)));
        amounts.push_back(static_cast<float>(cents(random)) / 8);  // exact ties
        amounts.push_back(static_cast<float>(cents(random)) / 100);
    }
    int wrong = 0;
    for (float amount : amounts) {
        if (amount == 0 || CurrencyShortHand::ToShortHandString(amount) == AsPrintfWritesIt(amount))
            continue;
        if (++wrong <= 5)
            ADD_FAILURE() << amount << ": " << CurrencyShortHand::ToShortHandString(amount)
                          << " instead of " << AsPrintfWritesIt(amount);
    }
    EXPECT_EQ(wrong, 0);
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
