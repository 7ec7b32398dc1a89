/*
 * Checks the sources of time and chance that the game's logic builds on. The settable clock must
 * carry fractions of a second across frames, step backwards and ignore values that are not finite,
 * while the system clock need only give a plausible time that survives being written and parsed.
 * The random generator must repeat its sequence for a seed, keep integers below the upper bound
 * and let floats reach both bounds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/SeededRandom.h"
#include "platform/SystemClock.h"
#include "platform/headless/SettableClock.h"

namespace lm {
namespace {

TEST(SettableClock, FramesAddUpIncludingFractions) {
    SettableClock clock(DateTime{2026, 1, 1, 23, 59, 59});
    for (int i = 0; i < 9; ++i) clock.Advance(0.1);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 1, 23, 59, 59})) << "9 of 10 frames: not yet";
    // Ten additions of 0.1 in double give 0.9999999999999999, so the clock has to allow for
    // rounding, or this second would come a frame late.
    clock.Advance(0.1);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 2, 0, 0, 0})) << "ten frames of 0.1 s make a second";
    for (int i = 0; i < 60; ++i) clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 2, 0, 0, 1}));
    clock.AddSeconds(-1.0);

    // From 00:00:00 half a second back is 23:59:59 plus a fraction of 0.5; the fraction stays
    // positive and the whole second is borrowed.
    clock.AddSeconds(-0.5);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 1, 23, 59, 59}));
    // The fraction 0.5 left from before plus 0.25 gives the 0.75 checked below.
    clock.AddSeconds(3600.25);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 2, 0, 59, 59}));
    EXPECT_NEAR(clock.Fraction(), 0.75, 1e-6);

    clock.AddSeconds(std::numeric_limits<double>::quiet_NaN());
    clock.AddSeconds(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 2, 0, 59, 59}));

    clock.Set(DateTime{2030, 6, 1, 0, 0, 0});
    // Set drops the old fraction: with 0.75 kept, the next half second would already move the
    // clock to 00:00:01.
    EXPECT_EQ(clock.Fraction(), 0.0);
    clock.Advance(0.5);
    EXPECT_EQ(clock.Now(), (DateTime{2030, 6, 1, 0, 0, 0}));
}

TEST(SystemClock, GivesAValidLocalTime) {
    const DateTime now = SystemClock().Now();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(DateTime::Parse(now.ToString()).has_value());
}

TEST(SeededRandom, SameSeedSameSequence) {
    SeededRandom a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // Seeding again restarts the sequence, whatever was drawn before.
    a.Seed(42);
    EXPECT_EQ(a.Range(0, 1000), fromA[0]);
    // Pinned so a seed plays the same game on every compiler and standard library.
    SeededRandom pinned(7);
    EXPECT_EQ(pinned.Range(0, 100), 15);
    EXPECT_EQ(pinned.Range(0, 100), 50);
    EXPECT_EQ(pinned.Range(0, 100), 78);
    SeededRandom pinnedFloats(7);
    EXPECT_FLOAT_EQ(pinnedFloats.Range(0.0f, 1.0f), 0.754385293f);
    EXPECT_FLOAT_EQ(pinnedFloats.Range(-5.0f, 5.0f), 4.49301195f);
}

TEST(SeededRandom, IntRangeIsHalfOpenAndCoversEveryValue) {
    SeededRandom random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The values are -3 to 3, seven in all. The seed is fixed, so this cannot fail by chance from
    // one run to the next.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range gives the first bound instead of failing.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(9, 10), 9);
    for (int i = 0; i < 100; ++i) {
        // This span is 2^32 - 1 and does not fit in an int, so the width must not be computed in
        // int.
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(SeededRandom, FloatRangeIsClosed) {
    SeededRandom random(3);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // The range is 4 wide and the outer 0.1 at each end is 2.5 % of it, about 125 of 5000 even
    // draws.
    EXPECT_LT(low, -1.4f);
    EXPECT_GT(high, 2.4f);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 100; ++i) {
        const float v = random.Range(3.0f, 1.0f);  // reversed bounds stay between them
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
    }
}

}  // namespace
}  // namespace lm
