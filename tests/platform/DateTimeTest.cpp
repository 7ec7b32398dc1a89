/*
 * Pins down the calendar arithmetic and the text forms of DateTime with tables of worked cases.
 * Seconds are counted from 0001-01-01 00:00:00 as zero, and conversions, sums and differences are
 * checked in both directions. Parsing gives back nothing for text that is not exactly in the
 * expected fixed form or that names a moment which does not exist.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"

namespace lm {
namespace {

TEST(DateTime, SecondsCountFromYearOne) {
    struct Case {
        DateTime time;
        int64_t seconds;
    };
    // The 1970 row is 719162 whole days of 86400 seconds, which makes 62135596800.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1, 1, 2, 0, 0, 1}, 86401},
        {{1970, 1, 1, 0, 0, 0}, 62135596800},
        {{2000, 2, 29, 12, 30, 15}, 63087424215},  // leap day of a year divisible by 400
        {{2024, 12, 31, 23, 59, 59}, 63871286399},
        {{9999, 12, 31, 23, 59, 59}, 315537897599},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.ToIsoString());
        EXPECT_EQ(c.time.ToSeconds(), c.seconds);
        EXPECT_EQ(DateTime::FromSeconds(c.seconds), c.time);
    }
}

TEST(DateTime, AddSecondsCrossesDaysMonthsAndLeapYears) {
    struct Case {
        DateTime from;
        int64_t seconds;
        DateTime to;
    };
    // 60 * 3600 is two and a half days, so noon on January 1 becomes midnight at the start of
    // January 4. The last row goes back 365 days and lands on the same date because 2025 has no
    // leap day.
    const Case cases[] = {
        {{2024, 12, 31, 23, 59, 59}, 1, {2025, 1, 1, 0, 0, 0}},
        {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},
        {{2023, 2, 28, 12, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0}},
        {{1900, 2, 28, 0, 0, 0}, 86400, {1900, 3, 1, 0, 0, 0}},  // 1900 is no leap year
        {{2026, 3, 1, 0, 0, 0}, -1, {2026, 2, 28, 23, 59, 59}},
        {{2026, 1, 1, 12, 0, 0}, 60 * 3600, {2026, 1, 4, 0, 0, 0}},
        {{2026, 1, 1, 0, 0, 0}, -365LL * 86400, {2025, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToIsoString() + " + " + std::to_string(c.seconds));
        EXPECT_EQ(c.from.AddSeconds(c.seconds), c.to);
        // The difference is signed: in the -1 row, to lies before from.
        EXPECT_EQ(c.to.SecondsSince(c.from), c.seconds);
    }
}

TEST(DateTime, TextFormsAreZeroPaddedAndRoundTrip) {
    const DateTime t{2026, 3, 4, 5, 6, 7};
    EXPECT_EQ(t.ToString(), "03/04/2026 05:06:07");
    EXPECT_EQ(t.ToIsoString(), "2026-03-04T05:06:07");
    EXPECT_EQ(DateTime::Parse(t.ToString()), t);
    EXPECT_EQ(DateTime::ParseIso(t.ToIsoString()), t);
    // The extra parentheses keep the commas in the braces from being read as macro argument
    // separators.
    EXPECT_EQ(DateTime::Parse("12/31/9999 23:59:59"), (DateTime{9999, 12, 31, 23, 59, 59}));
    EXPECT_EQ(DateTime::Parse("02/29/2024 00:00:00"), (DateTime{2024, 2, 29, 0, 0, 0}));
    EXPECT_EQ((DateTime{1, 1, 1, 0, 0, 0}.ToString()), "01/01/0001 00:00:00");
}

TEST(DateTime, MalformedTextIsRejected) {
    const char* bad[] = {
        "",
        "garbage",
        "13/01/2026 00:00:00",  // month 13
        "00/10/2026 00:00:00",  // month 0
        "02/30/2026 00:00:00",  // Feb 30
        "02/29/2023 00:00:00",  // not a leap year
        "04/31/2026 00:00:00",  // April has 30 days
        "01/01/0000 00:00:00",  // year 0
        "01/01/2026 24:00:00",
        "01/01/2026 23:60:00",
        "01/01/2026 23:59:60",
        "1/1/2026 00:00:00",     // not zero-padded
        "01/01/2026 00:00:00 ",  // trailing space
        " 01/01/2026 00:00:00",
        "01-01-2026 00:00:00",
        "01/01/2026T00:00:00",
        "01/01/2026 00:00",
        "0a/01/2026 00:00:00",
        "01/01/2026 -1:00:00",
        "2026-01-01T00:00:00",  // the other form
    };
    for (const char* text : bad) EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;

    // The last three are a month without its zero, the slash form and a trailing Z; the text must
    // end with the seconds.
    const char* badIso[] = {"2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-01-01 00:00:00",
                            "2026-1-01T00:00:00",  "01/01/2026 00:00:00", "2026-01-01T00:00:00Z"};
    for (const char* text : badIso) EXPECT_EQ(DateTime::ParseIso(text), std::nullopt) << text;
}

}  // namespace
}  // namespace lm
