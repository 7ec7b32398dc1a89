/*
 * Checks which known name is suggested for a mistyped one, when no suggestion is made, and how the
 * hint built from both is worded.
 */
#include "platform/KnownNames.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

TEST(KnownNames, TheClosestNameIsOfferedOnlyForALikelySlip) {
    const std::vector<std::string_view> sweep = {"name",  "hours", "seeds",      "patterns",
                                                 "clock", "fps",   "buttonTaps", "settings"};
    const std::vector<std::string_view> level = {"levelNo", "MaxRange"};
    const struct {
        const char* name;
        // A reference, so the lists are named locals that outlive the table.
        const std::vector<std::string_view>& known;
        const char* closest;
    } cases[] = {
        {"seed", sweep, "seeds"},             // a letter left out
        {"settigns", sweep, "settings"},      // two letters swapped
        {"buttontaps", sweep, "buttonTaps"},  // letter case only
        {"MaxRang", level, "MaxRange"},
        {"MaxRnage", level, "MaxRange"},
        {"colour", sweep, ""},  // no field is near
        {"x", level, ""},
        {"", sweep, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KnownNames::Closest(c.name, c.known), c.closest) << c.name;
    // The hint lists the known names in the order given and adds the question only when a close
    // one is found, as the next case shows by leaving it out.
    EXPECT_EQ(KnownNames::Hint("MaxRang", level),
              "(known: levelNo, MaxRange; did you mean \"MaxRange\"?)");
    EXPECT_EQ(KnownNames::Hint("colour", {"name"}), "(known: name)");
}

}  // namespace
}  // namespace lm
