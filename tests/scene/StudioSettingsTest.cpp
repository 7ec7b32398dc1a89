// The studio's settings file: the shipped file gives every value; a bad value closes only the
// feature it configures, with a line naming the file and the field.
#include <gtest/gtest.h>

#include "scene/DataAssets.h"
#include "scene/StudioSettings.h"

namespace landmark {
namespace {

// Checks how the studio's settings are read, from the shipped data directory through Load and from
// text in memory through Parse. Both return the settings together with a list of problems, and the
// tests read the two side by side. A refused value shows as an empty string or an empty optional
// in the settings, while the other features keep their values.
TEST(StudioSettings, TheShippedFileConfiguresEverything) {
    const auto r = StudioSettings::Load(DataAssets::LocateAssetsDir() + "/data");
    // The message is evaluated only when the check fails, which means there is a first problem to
    // print.
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    const StudioSettings& s = r.settings;
    EXPECT_EQ(s.facebookPageUrl.rfind("https://", 0), 0u);
    EXPECT_EQ(s.twitterPageUrl.rfind("https://", 0), 0u);
    EXPECT_FALSE(s.instagramAccount.empty());
    ASSERT_TRUE(s.accessCounts);
    EXPECT_EQ(s.themeText, "Monuments");
}

TEST(StudioSettings, ABadValueClosesItsFeatureAndNamesTheField) {
    // This is a fragment without outer braces, so that each case can add them and append a further
    // block after a comma.
    const std::string pages =
        R"("socialPages": {"facebookPageUrl": "https://f.example/p", "twitterPageUrl": "https://t.example/p", "instagramAccount": "studio.name"})";
    // Four rows spoil one corner each, with 0, 32, 2.5 and a missing entry; the counts are then
    // dropped as a whole, while the pages stay. Leaving out the entire block also gives no counts
    // but is no problem. Text that is not a JSON object is reported against "(file)" and yields
    // nothing.
    const struct {
        std::string text;
        const char* field;  // in the problem line; "" for none
        bool grant, facebook, instagram;
    } cases[] = {
        {"{" + pages +
             R"(, "secretGrantAccessCounts": {"topLeft": 3, "topRight": 1, "bottomLeft": 4, "bottomRight": 2}})",
         "", true, true, true},
        {"{" + pages +
             R"(, "secretGrantAccessCounts": {"topLeft": 0, "topRight": 1, "bottomLeft": 4, "bottomRight": 2}})",
         "secretGrantAccessCounts.topLeft", false, true, true},
        {"{" + pages +
             R"(, "secretGrantAccessCounts": {"topLeft": 3, "topRight": 32, "bottomLeft": 4, "bottomRight": 2}})",
         "secretGrantAccessCounts.topRight", false, true, true},
        {"{" + pages +
             R"(, "secretGrantAccessCounts": {"topLeft": 3, "topRight": 1, "bottomLeft": 2.5, "bottomRight": 2}})",
         "secretGrantAccessCounts.bottomLeft", false, true, true},
        {"{" + pages +
             R"(, "secretGrantAccessCounts": {"topLeft": 3, "topRight": 1, "bottomLeft": 4}})",
         "secretGrantAccessCounts.bottomRight", false, true, true},
        {"{" + pages + "}", "", false, true, true},
        {R"({"socialPages": {"facebookPageUrl": "http://f.example/p", "instagramAccount": "a/../b"}})",
         "socialPages.facebookPageUrl", false, false, false},
        {R"({"socialPages": {"facebookPageUrl": "https://f.example/p --x", "instagramAccount": "a b"}})",
         "socialPages.instagramAccount", false, false, false},
        {"[1]", "(file)", false, false, false},
        {"{", "(file)", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = StudioSettings::Parse(c.text);
        // An empty field name means that the case must produce no problem at all.
        if (*c.field) {
            bool named = false;
            // One line must carry both the file prefix and the field. Other lines may stand beside
            // it, since two rows spoil both the Facebook page and the Instagram account but name
            // only one of them.
            for (const std::string& p : r.problems)
                named = named ||
                        (p.rfind("studio.json: ", 0) == 0 && p.find(c.field) != std::string::npos);
            EXPECT_TRUE(named) << (r.problems.empty() ? "no problem" : r.problems.front());
        } else {
            EXPECT_TRUE(r.problems.empty()) << r.problems.front();
        }
        EXPECT_EQ(r.settings.accessCounts.has_value(), c.grant);
        EXPECT_EQ(!r.settings.facebookPageUrl.empty(), c.facebook);
        EXPECT_EQ(!r.settings.instagramAccount.empty(), c.instagram);
    }
}

}  // namespace
}  // namespace landmark
