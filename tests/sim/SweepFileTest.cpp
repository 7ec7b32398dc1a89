// Sweep files as designers write them: what is read, and every kind of mistake refused with
// the field named — in the file itself, and in the data a setting makes, checked as the game
// checks its assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scene/DataAssets.h"
#include "sim/SweepAssets.h"
#include "sim/SweepFile.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

// Covers both ends of what a file may hold: the documented example, then the two fields that have
// no default, hours and seeds, on their own.
TEST(SweepFile, ReadsTheExampleWithItsDefaults) {
    // The example is found relative to the assets folder the build passes in, so docs has to stay
    // beside that folder.
    const SweepFile::ParseResult r =
        SweepFile::Read(std::string(LM_ASSETS_DIR) + "/../docs/examples/faster-levels.json");
    // An ASSERT, since r.sweep is dereferenced from here on and a failed parse leaves only the
    // error to show.
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.sweep->seeds, (std::vector<uint64_t>{1, 2, 3}));
    // Three seeds times two settings, with one play pattern, make six runs.
    EXPECT_EQ(r.sweep->RunCount(), 6u);
    ASSERT_EQ(r.sweep->settings.size(), 2u);
    EXPECT_TRUE(r.sweep->settings[0].overrides.empty());
    ASSERT_EQ(r.sweep->settings[1].overrides.size(), 1u);
    // The path playerLevels[*].MaxRange is split into three steps. The bracketed part is a step of
    // its own and keeps its brackets.
    EXPECT_EQ(r.sweep->settings[1].overrides[0].steps,
              (std::vector<std::string>{"playerLevels", "[*]", "MaxRange"}));

    const SweepFile::ParseResult minimal = SweepFile::Parse(R"({"hours": 1, "seeds": [4]})");
    ASSERT_TRUE(minimal) << minimal.error;
    EXPECT_EQ(minimal.sweep->patternTexts, std::vector<std::string>{"continuous"});
    // With no settings listed there is still one, so a sweep has something to run.
    EXPECT_EQ(minimal.sweep->settings.size(), 1u) << "the shipped data";
    EXPECT_EQ(minimal.sweep->clock.ToIsoString(), SweepFile::kDefaultClock);
}

// Each row pairs a sweep's text with a part of the message it must give. The part begins with the
// path of the field at fault, counted from zero, so seeds[1] is the second seed; faults of the
// text as a whole give (syntax) or (root) instead.
TEST(SweepFile, RefusesMistakesNamingTheField) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"hours": 1, "seeds": [1], "seed": 2})",
         "seed: unknown field (known: name, hours, seeds, patterns, clock, fps, buttonTaps, "
         "settings; did you mean \"seeds\"?)"},
        {R"({"hours": "24", "seeds": [1]})", "hours: expected a number, found a string"},
        {R"({"seeds": [1]})", "hours: missing"},
        {R"({"hours": 0, "seeds": [1]})", "hours: 0 is out of range"},
        {R"({"hours": 1, "seeds": [1, 2.5]})", "seeds[1]: expected a whole number >= 0, found 2.5"},
        {R"({"hours": 1, "seeds": [1, -3]})", "seeds[1]: expected a whole number >= 0"},
        {R"({"hours": 1, "seeds": [3, 3]})", "seeds[1]: 3 is listed twice"},
        {R"({"hours": 1, "seeds": []})", "seeds: must not be empty"},
        {R"({"hours": 1, "seeds": [1], "patterns": ["10m@3x"]})", "patterns[0]: a pattern is"},
        {R"({"hours": 1, "seeds": [1], "clock": "tomorrow"})", "clock: expected a date-time"},
        {R"({"hours": 1, "seeds": [1], "fps": 20.5})", "fps: expected a whole number"},
        {R"({"hours": 1, "seeds": [1], "settings": [{"name": "a"}, {"name": "a"}]})",
         "settings[1].name: \"a\" is used twice"},
        {R"({"hours": 1, "seeds": [1], "settings": [{"overrides": []}]})",
         "settings[0].name: missing"},
        {R"({"hours": 1, "seeds": [1], "settings": [{"name": "a", "overides": []}]})",
         "settings[0].overides: unknown field (known: name, overrides; did you mean "
         "\"overrides\"?)"},
        {R"({"hours": 1, "seeds": [1], "settings": [{"name": "a", "overrides": [
            {"file": "levels.json", "feild": "x", "value": 1}]}]})",
         "settings[0].overrides[0].feild: unknown field (known: file, field, value, scale; did "
         "you mean \"field\"?)"},
        {R"({"hours": 1, "seeds": [1], "settings": [{"name": "a", "overrides": [
            {"file": "levels.json", "field": "playerLevels[0].MaxRange"}]}]})",
         "settings[0].overrides[0]: needs either \"value\" or \"scale\""},
        {R"({"hours": 1, "seeds": [1], "settings": [{"name": "a", "overrides": [
            {"file": "levels.json", "field": "playerLevels[0].MaxRange", "scale": "half"}]}]})",
         "settings[0].overrides[0].scale: expected a number, found a string"},
        {R"({"hours": 1, "seeds": [1], "settings": [{"name": "a", "overrides": [
            {"file": "../../etc/passwd", "field": "x", "value": 1}]}]})",
         "settings[0].overrides[0].file: \"../../etc/passwd\" is not one of the data files"},
        {R"({"hours": 1, "seeds": [1], "settings": [{"name": "a", "overrides": [
            {"file": "levels.json", "field": "playerLevels[x]", "value": 1}]}]})",
         "settings[0].overrides[0].field: \"playerLevels[x]\" is not a field path"},
        {R"({"hours": 1, "seeds": [1], "settings": [{"name": "a", "overrides": [
            {"file": "levels.json", "field": "playerLevels[0].", "value": 1}]}]})",
         "is not a field path"},
        {R"({"hours": 1, "seeds": [1],)", "(syntax): "},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
         "nested deeper"},
        {R"([1, 2])", "(root): expected an object, found an array"},
    };
    // A text that is wrongly accepted ends the whole test at the ASSERT, while a wrong message is
    // noted and the remaining rows still run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SweepFile::ParseResult r = SweepFile::Parse(c.text);
        ASSERT_FALSE(r);
        // Searching for a part of the message lets a row pin down just what matters: the syntax
        // row asks for the "(syntax): " prefix and leaves the parser's own wording open.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

// Wraps overrides, given as JSON objects separated by commas and without the enclosing brackets,
// in a whole sweep. The setting "shipped" comes first and has none, so whatever is passed in
// belongs to settings[1], "tuned", which is the index the expected errors name.
std::string Sweep(const std::string& overrides) {
    return R"({"hours": 1, "seeds": [1], "settings": [{"name": "shipped"}, {"name": "tuned",
        "overrides": [)" +
           overrides + "]}]}";
}

// These overrides are well formed and fail only against the data they change. Two forms of message
// are expected: one naming overrides[0] when the override itself does not fit the file, such as a
// string where a number is held, and one naming just the setting when the changed data breaks a
// rule, such as a level below the one before it. A misspelt last field gives the first form with
// "scale", which needs an existing number, and the second with "value".
TEST(SweepAssets, RefusesDataTheGameWouldRefuseBeforeAnyRun) {
    const struct {
        const char* overrides;
        const char* error;
    } cases[] = {
        {R"({"file": "levels.json", "field": "playerLevels[12].MaxRange", "value": 10})",
         "settings[1] \"tuned\": levels.json: playerLevels[12].MaxRange: 10 is below the "
         "previous level's 1000"},
        {R"({"file": "settings.json", "field": "boxSpawnInterval", "value": "fast"})",
         "settings[1].overrides[0] (\"tuned\"): settings.json: boxSpawnInterval: expected a "
         "number as the file holds, found a string"},
        {R"({"file": "levels.json", "field": "playerLevels[35].MaxRange", "value": 1})",
         "levels.json: playerLevels[35]: there is no such element (playerLevels has 35)"},
        {R"({"file": "catalogue.json", "field": "units[3].rewardMony", "value": 2})",
         "settings[1] \"tuned\": catalogue.json: units[3].rewardMony: unknown field (known: "
         "id, name, titleKey, title, country, builtyear, information, rewardMoney, rewardTime, "
         "price, picture, status, sound; did you mean \"rewardMoney\"?)"},
        // A misspelt field names what the file has there, and the likely one.
        {R"({"file": "levels.json", "field": "playerLevels[*].MaxRang", "scale": 0.8})",
         "settings[1].overrides[0] (\"tuned\"): levels.json: playerLevels[*].MaxRang: there is "
         "no such field to scale (known: levelNo, MaxRange; did you mean \"MaxRange\"?)"},
        {R"({"file": "settings.json", "field": "probabilityOFMysteryBox[0].probability",
             "scale": 2})",
         "settings.json: probabilityOFMysteryBox: there is no such field (known: "},
        {R"({"file": "catalogue.json", "field": "units[*].title", "scale": 2})",
         "units[*].title: scale needs a number, the file holds a string"},
        {R"({"file": "settings.json", "field": "probabilityOFMystryBox[1].probability",
             "value": 1.5})",
         "settings.json: probabilityOFMystryBox[1].probability: 1.5 is out of range (0 to 1)"},
        {R"({"file": "levels.json", "field": "playerLevels.MaxRange", "value": 1})",
         "levels.json: playerLevels: is an array, not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overrides);
        const SweepFile::ParseResult r = SweepFile::Parse(Sweep(c.overrides));
        // The parse must succeed, which shows that the refusal below comes from Prepare and not
        // from the reading of the sweep file.
        ASSERT_TRUE(r) << r.error;
        // Each case gets a folder of its own, so data written for one cannot be met by the next.
        lm::test::TempDirectory out;
        const SweepAssets::Prepared p =
            SweepAssets::Prepare(*r.sweep, DataAssets::LocateAssetsDir(), out.Path().string());
        ASSERT_FALSE(p);
        EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    }
}

// Uses the three ways to change data in one setting: a scale over every element of an array, a
// plain value, and a value that replaces a whole array.
TEST(SweepAssets, WritesEachSettingsDataAsTheGameLoadsIt) {
    const SweepFile::ParseResult r = SweepFile::Parse(
        Sweep(R"({"file": "levels.json", "field": "playerLevels[*].MaxRange", "scale": 0.8},
                 {"file": "settings.json", "field": "boxSpawnInterval", "value": 7.5},
                 {"file": "settings.json", "field": "probabilityOFMystryBox",
                  "value": [{"fromLevelNo": 1, "probability": 0.5}]})"));
    ASSERT_TRUE(r) << r.error;
    lm::test::TempDirectory out;
    const SweepAssets::Prepared p =
        SweepAssets::Prepare(*r.sweep, DataAssets::LocateAssetsDir(), out.Path().string());
    ASSERT_TRUE(p) << p.error;
    // One folder per setting, in the order of the sweep: index 0 is "shipped" and index 1 is
    // "tuned". Both are indexed below, hence the ASSERT.
    ASSERT_EQ(p.assetsDirs.size(), 2u);
    // The prepared folders are read with DataAssets::Load, the same call that reads the shipped
    // assets, so the comparison is between loaded values and not between file texts.
    const DataAssets::LoadResult shipped = DataAssets::Load(p.assetsDirs[0]);
    const DataAssets::LoadResult tuned = DataAssets::Load(p.assetsDirs[1]);
    ASSERT_TRUE(shipped && tuned) << shipped.error << tuned.error;
    const DataAssets::LoadResult original = DataAssets::Load(DataAssets::LocateAssetsDir());
    // The two prepared sets are indexed by the original's length, so an override has to keep the
    // number of levels as it was.
    for (size_t i = 0; i < original.assets->playerLevels.size(); ++i) {
        // A setting without overrides must give the shipped values back unchanged.
        EXPECT_EQ(shipped.assets->playerLevels[i].MaxRange,
                  original.assets->playerLevels[i].MaxRange);
        // Whole numbers stay whole: 25 x 0.8 is 20, 6 x 0.8 rounds to 5.
        EXPECT_EQ(tuned.assets->playerLevels[i].MaxRange,
                  std::lround(original.assets->playerLevels[i].MaxRange * 0.8));
    }
    EXPECT_FLOAT_EQ(tuned.assets->settings.boxSpawnInterval, 7.5f);
    // The replacing array has a single row that starts at level 1, so its 0.5 also holds at level
    // 20; a row left over from the shipped array could give another chance there.
    EXPECT_FLOAT_EQ(tuned.assets->settings.MystryChanceFor(20), 0.5f);
    // No override touches the catalogue, so its units must come through in full.
    EXPECT_EQ(tuned.assets->units.size(), original.assets->units.size()) << "the rest is kept";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(p.assetsDirs[1]) / "art"))
        << "the art is there too";
}

}  // namespace
}  // namespace landmark
