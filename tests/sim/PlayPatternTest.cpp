// The bot's session rhythm as a designer writes it on the command line.
#include <gtest/gtest.h>

#include <string>

#include "sim/PlayPattern.h"

namespace landmark {
namespace {

// Each row pairs a text with the lengths in seconds it must parse to; the zeros of a refused row
// are never compared. "10m@3h" gives a session of 10 * 60 = 600 and a period of 3 * 3600 = 10800.
// A session has to be shorter than its period, so "1h@1h" is refused like "2h@1h".
TEST(PlayPattern, ReadsSessionsAndPeriodsAndRefusesTheRest) {
    const struct {
        const char* text;
        bool ok;
        double session, period;
    } cases[] = {
        {"continuous", true, 0, 0}, {"10m@3h", true, 600, 10800},
        {"5m@1h", true, 300, 3600}, {"90s@1.5h", true, 90, 5400},
        {"1h@1h", false, 0, 0},     {"2h@1h", false, 0, 0},
        {"10@3h", false, 0, 0},     {"10m", false, 0, 0},
        {"10m@", false, 0, 0},      {"-5m@1h", false, 0, 0},
        {"0m@1h", false, 0, 0},     {"10x@3h", false, 0, 0},
        {"1e3s@1h", false, 0, 0},   {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto p = PlayPattern::Parse(c.text, &error);
        // Must be an ASSERT, since the lines below dereference p.
        ASSERT_EQ(p.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_DOUBLE_EQ(p->sessionSeconds, c.session);
        EXPECT_DOUBLE_EQ(p->periodSeconds, c.period);
        // The text ToString writes has to parse back to the same period.
        EXPECT_EQ(PlayPattern::Parse(p->ToString(), &error)->periodSeconds, c.period);
    }
}

}  // namespace
}  // namespace landmark
