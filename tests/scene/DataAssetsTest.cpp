// The data assets: the shipped files load and hold what the game relies on, and every kind of
// broken file is refused with an error naming the file and the field.
#include "platform/json/Json.h"
#include "scene/DataAssets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/TempDirectory.h"

namespace landmark {
namespace {

namespace fs = std::filesystem;
using Json = lm::OrderedJson;

// The complete set a loadable data folder needs. Each broken case starts from a copy of all of
// them, so a file that loading comes to require must be listed here too.
const char* const kDataFiles[] = {"catalogue.json", "project.xml",      "levels.json",
                                  "layout.json",    "slots.json",       "settings.json",
                                  "services.json",  "achievements.json"};

// The English name of an item in the theme's string table; "" when it has none.
std::string EnglishName(const DataAssets& data, const std::string& key) {
    // The first entry with the key wins. An entry whose English text is empty looks the same to
    // the caller as a missing one.
    for (const QorString& s : data.strings)
        if (s.actualString == key) return s.newString;
    return "";
}

// The main screen's board region is 1020 x 1080 (x 30..1050, y 560..1640).
constexpr float kBoardWidth = 1020;
constexpr float kBoardHeight = 1080;

// Loads the shipped assets once and shares them among the tests, which may only read them. The
// reference stays valid for the whole run because both possible results are function statics.
const DataAssets& RealAssets() {
    static const DataAssets::LoadResult result = DataAssets::Load(LM_ASSETS_DIR);
    // Runs on every call, not just the first, so each test that uses the assets fails with the
    // load error itself.
    if (!result) ADD_FAILURE() << result.error;
    // Stands in after a failed load so that callers get a valid reference; their size assertions
    // then stop them before they index into empty lists.
    static const DataAssets empty;
    return result ? *result.assets : empty;
}

TEST(DataAssetsTest, ShippedAssetsLoad) {
    // Loads afresh instead of using RealAssets, because the load result itself, with its error
    // text, is what is checked.
    DataAssets::LoadResult result = DataAssets::Load(LM_ASSETS_DIR);
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(result.error.empty());
}

TEST(DataAssetsTest, ShippedCatalogueIsTheFortyMonumentsInOrder) {
    const DataAssets& data = RealAssets();
    // Must stop the test on failure: front(), back() and index 20 below are only valid on a filled
    // list.
    ASSERT_EQ(data.units.size(), 40u);
    EXPECT_EQ(data.units.front().title, "Manneken Pis");
    EXPECT_EQ(data.units[20].title, "Eiffel Tower");
    EXPECT_EQ(data.units.back().title, "Great Wall of China");
    EXPECT_EQ(data.units.back().country, "China");
    for (const UnitDefinition& unit : data.units) {
        SCOPED_TRACE(unit.title);
        // The number in the key has no leading zero: item 2 has "ITEM2TITLE", and the loader
        // refuses "ITEM02TITLE".
        EXPECT_EQ(unit.titleKey, "ITEM" + std::to_string(unit.id) + "TITLE");
        // The title is held twice, in the catalogue and as English text in the theme's table, and
        // the two must be edited together.
        EXPECT_EQ(EnglishName(data, unit.titleKey), unit.title);
        // Status 0 is unlocked and 1 is locked, so a new player starts with item 0 alone.
        EXPECT_EQ(unit.status, unit.id == 0 ? 0 : 1);
        // Nine letters and signs, two digits and the terminator take 12 of the 16 bytes. Unlike
        // the title key the number is padded: item 7 has "monument_07".
        char picture[16];
        std::snprintf(picture, sizeof picture, "monument_%02d", unit.id);
        EXPECT_EQ(unit.picture, picture);
        EXPECT_FALSE(unit.information.empty());
        EXPECT_FALSE(unit.builtyear.empty());
    }
}

// Compares each item with the one just below it, which carries the rules over the whole table: if
// every step at least doubles the reward, item 3 pays at least eight times what item 0 pays.
TEST(DataAssetsTest, ShippedEconomyMakesEveryMergeAndPurchaseWorthIt) {
    const DataAssets& data = RealAssets();
    ASSERT_EQ(data.units.size(), 40u);
    // Starts at 1 because item 0 has no lower neighbour.
    for (size_t i = 1; i < data.units.size(); ++i) {
        const UnitDefinition& lower = data.units[i - 1];
        const UnitDefinition& unit = data.units[i];
        SCOPED_TRACE(unit.title);
        // A merged item keeps the payment period it was created with, so one period for all
        // keeps the coins-per-second display true after merges.
        EXPECT_EQ(unit.rewardTime, data.units[0].rewardTime);
        // One item made of two never pays less than the two did.
        EXPECT_GE(unit.rewardMoney, 2 * lower.rewardMoney);
        // Strictly greater: two neighbours at the same price fail, while the reward above may be
        // exactly double.
        EXPECT_GT(unit.price, lower.price);
        // Higher monuments cost more per unit of value, so buying cannot skip the board.
        EXPECT_GT(unit.price / unit.rewardMoney, lower.price / lower.rewardMoney);
    }
}

TEST(DataAssetsTest, ShippedLevelsSlotsAndSettings) {
    const DataAssets& data = RealAssets();
    ASSERT_EQ(data.playerLevels.size(), 35u);
    // Level numbers count from 1 while the list counts from 0, so the last of 35 entries, at index
    // 34, is level 35.
    EXPECT_EQ(data.playerLevels.back().levelNo, 35);
    // Equal neighbouring thresholds are allowed; only a fall is an error, the same rule the loader
    // applies.
    for (size_t i = 1; i < data.playerLevels.size(); ++i)
        EXPECT_GE(data.playerLevels[i].MaxRange, data.playerLevels[i - 1].MaxRange)
            << "level " << i + 1;

    // The board tests form the player's preference keys by appending the player record's name to a
    // literal, so the name is part of the save format and not just a label.
    EXPECT_EQ(data.gameData.name, "PlayerData");
    // The number of slots open at the start, out of the 40 defined below; it is also the smallest
    // board the layout classes serve.
    EXPECT_EQ(data.gameData.maxGridSlots, 6);
    EXPECT_EQ(data.gameData.playerLevelValue, 1);
    EXPECT_EQ(data.gameData.playerCoinsMultiplier, 1);
    ASSERT_EQ(data.slots.size(), 40u);
    // A set drops duplicates, so reaching 40 names at the end proves that no two slots share one.
    // Slot names end up in preference keys in the board tests, where a shared name would mean a
    // shared record.
    std::set<std::string> names;
    for (const SlotDefinition& slot : data.slots) {
        names.insert(slot.name);
        // The first tutorial builds its board itself; a preset on a slot opened later would make
        // that slot arrive with content.
        EXPECT_EQ(slot.TUT_Type, 0) << slot.name;
        // -1 means no item; the loader insists on it for every preset that is not a Unit.
        EXPECT_EQ(slot.TUT_UID, -1) << slot.name;
    }
    EXPECT_EQ(names.size(), 40u);

    EXPECT_EQ(data.settings.boxSpawnInterval, 10.0f);
    ASSERT_EQ(data.settings.boxes.size(), 8u);
    // The crate level doubles as the position in the list, so the entries must run from 0 to 7
    // without gaps.
    for (size_t i = 0; i < data.settings.boxes.size(); ++i)
        EXPECT_EQ(data.settings.boxes[i].boxlevel, int(i));
    // The file gives the kind as a word, "Mystry" for this template, and the loader turns it into
    // the number compared here.
    EXPECT_EQ(data.settings.mystryBox.boxType, 1);
    EXPECT_EQ(data.settings.giftBox.boxType, 2);
    EXPECT_EQ(data.settings.freeVideoBox.boxType, 4);
}

// Seven sets in the order of their kinds, each goal the number its description names, each
// text a key of the theme's table in all six languages, the rewards growing with the tiers.
TEST(DataAssetsTest, ShippedAchievementsNameTheirGoalsAndAreTranslated) {
    // The goal of a tier and the number a player reads in its description are separate fields, as
    // are the texts and their translations; this test holds them together.
    const DataAssets& data = RealAssets();
    ASSERT_EQ(data.achievementSets.size(), DataAssets::kAchievementSetCount);
    // True only if the key is in the table and no language of kLanguages has an empty text for it.
    // A key that is absent counts as untranslated.
    const auto translated = [&](const std::string& key) {
        for (const QorString& s : data.strings)
            if (s.actualString == key) {
                for (std::string_view language : QorString::kLanguages)
                    if (s.TextFor(language)->empty()) return false;
                // The first entry with the key decides; a later one with the same key is not
                // looked at.
                return true;
            }
        return false;
    };
    for (size_t k = 0; k < data.achievementSets.size(); ++k) {
        const AchievementSetDefinition& set = data.achievementSets[k];
        // A set's kind is its position in the list, so sets cannot be reordered in the file
        // without failing here.
        EXPECT_EQ(set.TYPE, static_cast<int>(k));
        ASSERT_EQ(set.ACHIEVEMENTS.size(), DataAssets::kAchievementTiers);
        // Reset for each set, so rewards are compared within one set only, and the first tier has
        // to pay more than 0.
        float reward = 0;
        for (const AchievementDefinition& a : set.ACHIEVEMENTS) {
            SCOPED_TRACE(a.name);
            // Collects all digits of the description into one string. "Earn 3,000 coins" gives
            // "3000" and matches a goal of 3000, but "Merge 2 items 10 times" would give "210", so
            // a description may hold no number besides its goal.
            std::string digits;
            for (char c : a.DESCRIPTION)
                if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
            // The cast drops the decimals that to_string would print for a floating-point goal:
            // 3000 gives "3000" and not "3000.000000". A description without digits gives an empty
            // string and fails.
            EXPECT_EQ(std::to_string(static_cast<long>(a.TARGET)), digits) << a.DESCRIPTION;
            EXPECT_TRUE(translated(a.NAME)) << a.NAME;
            EXPECT_TRUE(translated(a.DESCRIPTION)) << a.DESCRIPTION;
            // Strict, so two tiers of a set cannot pay the same.
            EXPECT_GT(a.REWARD, reward);
            reward = a.REWARD;
        }
    }
}

TEST(DataAssetsTest, MysteryChanceFollowsThePlayerLevel) {
    const SceneSettings& settings = RealAssets().settings;
    // The chance changes at levels 4, 6 and 11, and the cases sit on both sides of each change:
    // level 5 still has 0.04 and level 6 has 0.08. Level 35 is the last in the table and keeps the
    // chance that began at 11.
    const std::pair<int, float> cases[] = {{1, 0.0f},  {3, 0.0f},   {4, 0.04f}, {5, 0.04f},
                                           {6, 0.08f}, {10, 0.08f}, {11, 0.2f}, {35, 0.2f}};
    for (const auto& [levelNo, chance] : cases)
        EXPECT_FLOAT_EQ(settings.MystryChanceFor(levelNo), chance) << levelNo;
    // Level 0 lies below the first real level; it must give no chance at all instead of reading a
    // row before the table.
    EXPECT_FLOAT_EQ(settings.MystryChanceFor(0), 0.0f);
}

// Every layout class must fit the board region for the largest board it serves, and cells only
// shrink as the board grows.
TEST(DataAssetsTest, ShippedLayoutClassesFitTheBoard) {
    // A class serves boards of up to validChildCount slots, so checking it at exactly that count
    // covers the smaller boards it is used for.
    const LayoutDefinition& layout = RealAssets().layout;
    // The last class has to reach 40, the full board; the loader refuses a table that stops at 30.
    std::vector<int> expectedCounts = {6, 9, 12, 16, 20, 25, 30, 40};
    ASSERT_EQ(layout.layoutClass.size(), expectedCounts.size());
    // Larger than any real cell, so the first class passes the shrinking check without a special
    // case.
    float previousCell = 1e9f;
    for (size_t i = 0; i < layout.layoutClass.size(); ++i) {
        const LayoutClassDefinition& c = layout.layoutClass[i];
        SCOPED_TRACE(c.validChildCount);
        EXPECT_EQ(c.validChildCount, expectedCounts[i]);
        // The row count below divides by the number of columns, which constraintCount gives only
        // for this constraint; with another one the sums would mean nothing, so the test stops.
        ASSERT_EQ(c.constraint, 1);  // FixedColumnCount
        const int columns = c.constraintCount;
        // Rounds up, because a row that is only partly filled still takes its full height: 16
        // slots in 3 columns give (16 + 2) / 3 = 6 rows, while 15 give 5.
        const int rows = (c.validChildCount + columns - 1) / columns;
        // There is one gap fewer than there are columns. Three columns of 300 with gaps of 20 need
        // 900 + 40 = 940, which fits into 1020.
        EXPECT_LE(columns * c.cellSize.x + (columns - 1) * c.spacing.x, kBoardWidth);
        EXPECT_LE(rows * c.cellSize.y + (rows - 1) * c.spacing.y, kBoardHeight);
        // Neighbouring classes may share a cell width; growing again is what fails.
        EXPECT_LE(c.cellSize.x, previousCell);
        EXPECT_GE(c.cellSize.x, 120.0f);  // still readable at 40 slots
        previousCell = c.cellSize.x;
    }
    EXPECT_GT(layout.designerTileSize.x, 0);
    // The picture is sized relative to its tile, and a wider one would stick out of the cell.
    EXPECT_LE(layout.designerImageSize.x, layout.designerTileSize.x);
}

// Every picture the data names is drawn in the art folder.
TEST(DataAssetsTest, ShippedPicturesExist) {
    // The pictures lie beside the data folder, not in it, and loading reports no missing one in
    // these tests, so the files are looked up here.
    const fs::path art = fs::path(LM_ASSETS_DIR) / "art";
    // Holds the bare file names without folder or extension, the form the data uses:
    // monument_07.svg in any subfolder is found as "monument_07".
    std::set<std::string> drawn;
    for (const auto& entry : fs::recursive_directory_iterator(art))
        if (entry.path().extension() == ".svg") drawn.insert(entry.path().stem().string());
    const DataAssets& data = RealAssets();
    // A list and not a set, since templates may share a picture; a missing one is then reported
    // for each use.
    std::vector<std::string> pictures;
    for (const UnitDefinition& unit : data.units) pictures.push_back(unit.picture);
    for (const BoxTemplateDefinition& box : data.settings.boxes) pictures.push_back(box.picture);
    pictures.push_back(data.settings.mystryBox.picture);
    pictures.push_back(data.settings.giftBox.picture);
    pictures.push_back(data.settings.freeVideoBox.picture);
    for (const std::string& bar : data.settings.boxButton_Sprites) pictures.push_back(bar);
    // Does not stop at the first failure, so one run names every missing picture.
    for (const std::string& picture : pictures) EXPECT_TRUE(drawn.count(picture)) << picture;
}

TEST(DataAssetsTest, AssetsDirectoryComesFromTheEnvironmentFirst) {
    const char* saved = std::getenv("LANDMARK_ASSETS");
    // Copied at once, because the pointer from getenv need not survive the setenv calls that
    // follow.
    const std::string savedValue = saved ? saved : "";
    setenv("LANDMARK_ASSETS", "/somewhere/else", 1);
    EXPECT_EQ(DataAssets::LocateAssetsDir(), "/somewhere/else");
    // A variable that is set but empty counts as not set, so the built-in directory is used.
    setenv("LANDMARK_ASSETS", "", 1);
    EXPECT_EQ(DataAssets::LocateAssetsDir(), LM_ASSETS_DIR);
    unsetenv("LANDMARK_ASSETS");
    EXPECT_EQ(DataAssets::LocateAssetsDir(), LM_ASSETS_DIR);
    // The environment belongs to the whole process, so later tests would see a leftover value. If
    // the variable was not set before, the unsetenv above has already restored that state.
    if (saved) setenv("LANDMARK_ASSETS", savedValue.c_str(), 1);
}

// --- broken fixtures ---------------------------------------------------------------------------

struct Fixture {
    // Also becomes the test's name once other characters are replaced by underscores, so it must
    // stay unique after that replacement.
    const char* name;
    const char* file;                 // the data file changed
    // Must be callable whenever text is null, since it is then called without a check.
    std::function<void(Json&)> edit;  // applied to that file's JSON (unless `text` is set)
    // An empty string is a special case: the file is deleted instead of being written empty.
    const char* text;                 // replaces the file's text when not null
    const char* expected;             // the start of the error; "" when the change is valid
};

// These helpers return references into the document, so an assignment or erase on the result
// changes the JSON that is written out. The index counts from 0, like the one in the error
// messages.
Json& Unit(Json& j, int i) {
    return j["units"][i];
}
Json& Slot(Json& j, int i) {
    return j["slots"][i];
}
Json& Class(Json& j, int i) {
    return j["layoutClass"][i];
}
// Takes the set first and then the tier: Tier(j, 4, 0) is the first tier of the fifth set,
// reported as achievementSets[4].ACHIEVEMENTS[0].
Json& Tier(Json& j, int set, int tier) {
    return j["achievementSets"][set]["ACHIEVEMENTS"][tier];
}

// Each case breaks one rule in otherwise shipped data, so the expected error cannot be hidden
// behind another. Some messages quote shipped values, such as "Atomium" for item 4, the 1000
// before the falling threshold or the 3000 of an earlier tier; a change to those values in the
// assets has to be repeated here.
const Fixture kFixtures[] = {
    // catalogue.json
    {"39 items", "catalogue.json", [](Json& j) { j["units"].erase(39); }, nullptr,
     "catalogue.json: units: expected 40 entries, found 39"},
    {"id not its index", "catalogue.json", [](Json& j) { Unit(j, 3)["id"] = 4; }, nullptr,
     "catalogue.json: units[3].id: 4 must equal its index 3"},
    {"id missing", "catalogue.json", [](Json& j) { Unit(j, 12).erase("id"); }, nullptr,
     "catalogue.json: units[12].id: missing"},
    {"duplicate designer name", "catalogue.json",
     [](Json& j) { Unit(j, 5)["name"] = Unit(j, 4)["name"]; }, nullptr,
     "catalogue.json: units[5].name: \"Atomium\" is used twice"},
    {"wrong title key", "catalogue.json", [](Json& j) { Unit(j, 2)["titleKey"] = "ITEM02TITLE"; },
     nullptr, "catalogue.json: units[2].titleKey: expected \"ITEM2TITLE\""},
    {"zero reward time", "catalogue.json", [](Json& j) { Unit(j, 7)["rewardTime"] = 0; }, nullptr,
     "catalogue.json: units[7].rewardTime: 0 is out of range"},
    {"reward as text", "catalogue.json", [](Json& j) { Unit(j, 8)["rewardMoney"] = "549"; },
     nullptr, "catalogue.json: units[8].rewardMoney: expected a number, found a string"},
    {"price beyond a float", "catalogue.json", [](Json& j) { Unit(j, 39)["price"] = 1e39; },
     nullptr, "catalogue.json: units[39].price: 1e+39 does not fit a 32-bit float"},
    {"higher item configured unlocked", "catalogue.json", [](Json& j) { Unit(j, 4)["status"] = 0; },
     nullptr, "catalogue.json: units[4].status: every item above 0 must be configured locked (1)"},
    {"first item configured locked", "catalogue.json", [](Json& j) { Unit(j, 0)["status"] = 1; },
     nullptr, "catalogue.json: units[0].status: item 0 must be configured unlocked (0)"},
    {"empty information", "catalogue.json", [](Json& j) { Unit(j, 9)["information"] = ""; },
     nullptr, "catalogue.json: units[9].information: must not be empty"},
    {"misspelt field", "catalogue.json", [](Json& j) { Unit(j, 1)["rewardTme"] = 2.5; }, nullptr,
     "catalogue.json: units[1].rewardTme: unknown field"},
    {"shared picture", "catalogue.json", [](Json& j) { Unit(j, 11)["picture"] = "monument_10"; },
     nullptr, "catalogue.json: units[11].picture: \"monument_10\" is used twice"},
    {"item sound is optional text", "catalogue.json", [](Json& j) { Unit(j, 6)["sound"] = "bell"; },
     nullptr, ""},
    {"syntax error", "catalogue.json", nullptr, "{\"units\": [\n  {\"id\": 0,,}\n]}",
     "catalogue.json: (syntax): line 2"},
    // project.xml
    {"item names missing", "project.xml", nullptr, "<xml><project/></xml>",
     "project.xml: ITEM0TITLE: missing (the name of catalogue item 0, \"Manneken Pis\")"},
    {"project not XML", "project.xml", nullptr, "<xml><project><name>a<b</name></xml>",
     "project.xml: (document): not well-formed XML: line 1"},
    {"bad value with its path", "project.xml", nullptr,
     "<xml>\n<project>\n<isMusicEnabled>maybe</isMusicEnabled></project></xml>",
     "project.xml: xml/project/isMusicEnabled: line 3: expected True or False"},
    {"project missing", "project.xml", nullptr, "", "project.xml: (file): cannot be opened"},
    // levels.json
    {"34 levels", "levels.json", [](Json& j) { j["playerLevels"].erase(34); }, nullptr,
     "levels.json: playerLevels: expected 35 entries, found 34"},
    {"level numbers out of order", "levels.json",
     [](Json& j) { j["playerLevels"][10]["levelNo"] = 12; }, nullptr,
     "levels.json: playerLevels[10].levelNo: 12 must be 11"},
    {"zero threshold", "levels.json", [](Json& j) { j["playerLevels"][0]["MaxRange"] = 0; },
     nullptr, "levels.json: playerLevels[0].MaxRange: 0 is out of range"},
    {"fractional threshold", "levels.json",
     [](Json& j) { j["playerLevels"][4]["MaxRange"] = 180.5; }, nullptr,
     "levels.json: playerLevels[4].MaxRange: expected a whole number, found 180.5"},
    {"falling threshold", "levels.json", [](Json& j) { j["playerLevels"][12]["MaxRange"] = 999; },
     nullptr,
     "levels.json: playerLevels[12].MaxRange: 999 is below the previous level's 1000 (the table "
     "must not fall)"},
    {"levels file missing", "levels.json", nullptr, "", "levels.json: (file): cannot be opened"},
    // layout.json
    {"no class for 40 slots", "layout.json", [](Json& j) { j["layoutClass"].erase(7); }, nullptr,
     "layout.json: layoutClass[6].validChildCount: the last class serves 30 slots; the board has "
     "40"},
    {"classes not growing", "layout.json", [](Json& j) { Class(j, 3)["validChildCount"] = 12; },
     nullptr,
     "layout.json: layoutClass[3].validChildCount: 12 must be greater than the previous class's "
     "12"},
    {"unknown constraint", "layout.json",
     [](Json& j) { Class(j, 2)["constraint"] = "FixedColumns"; }, nullptr,
     "layout.json: layoutClass[2].constraint: expected one of Flexible, FixedColumnCount, "
     "FixedRowCount"},
    {"empty cell", "layout.json",
     [](Json& j) {
         // The pair is replaced as a whole, and the [0] in the expected error points to its first
         // number, the width; the height of 300 is valid.
         Class(j, 0)["cellSize"] = {0, 300};
     },
     nullptr, "layout.json: layoutClass[0].cellSize[0]: 0 is out of range (above 0)"},
    {"cell not a pair", "layout.json", [](Json& j) { Class(j, 1)["cellSize"] = {290}; }, nullptr,
     "layout.json: layoutClass[1].cellSize: expected [x, y], two numbers"},
    {"no column count", "layout.json", [](Json& j) { Class(j, 4)["constraintCount"] = 0; }, nullptr,
     "layout.json: layoutClass[4].constraintCount: 0 is out of range (1 to 1000)"},
    {"designer tile missing", "layout.json", [](Json& j) { j.erase("designerTileSize"); }, nullptr,
     "layout.json: designerTileSize: missing"},
    {"negative margin", "layout.json", [](Json& j) { j["padding"]["left"] = -4; }, nullptr,
     "layout.json: padding.left: -4 is out of range"},
    {"margins are optional", "layout.json", [](Json& j) { j.erase("padding"); }, nullptr, ""},
    // slots.json
    {"39 slots", "slots.json", [](Json& j) { j["slots"].erase(0); }, nullptr,
     "slots.json: slots: expected 40 entries, found 39"},
    {"two slots share a name", "slots.json", [](Json& j) { Slot(j, 12)["name"] = "Slot12"; },
     nullptr, "slots.json: slots[12].name: \"Slot12\" is used twice"},
    {"item preset without item", "slots.json", [](Json& j) { Slot(j, 0)["TUT_Type"] = "Unit"; },
     nullptr, "slots.json: slots[0].TUT_UID: a Unit preset needs the id of its item"},
    {"preset item beyond the catalogue", "slots.json",
     [](Json& j) {
         // The type has to change along with the id: on an Empty preset, 40 would be refused for
         // being an id at all and the range would go untested.
         Slot(j, 2)["TUT_Type"] = "Unit";
         // The first id past the catalogue, whose 40 items run from 0 to 39.
         Slot(j, 2)["TUT_UID"] = 40;
     },
     nullptr, "slots.json: slots[2].TUT_UID: 40 is out of range (-1 to 39)"},
    {"item id on an empty preset", "slots.json", [](Json& j) { Slot(j, 3)["TUT_UID"] = 3; },
     nullptr, "slots.json: slots[3].TUT_UID: must be -1 unless TUT_Type is Unit"},
    {"unknown slot type", "slots.json", [](Json& j) { Slot(j, 4)["TUT_Type"] = "Crate"; }, nullptr,
     "slots.json: slots[4].TUT_Type: expected one of Empty, Box, Unit, found \"Crate\""},
    {"item preset accepted", "slots.json",
     [](Json& j) {
         Slot(j, 0)["TUT_Type"] = "Unit";
         // Item 0 is a real item, so this case shows that 0 is not taken for "no item"; only -1
         // means that.
         Slot(j, 0)["TUT_UID"] = 0;
     },
     nullptr, ""},
    {"board larger than 40", "slots.json", [](Json& j) { j["gameData"]["maxGridSlots"] = 41; },
     nullptr, "slots.json: gameData.maxGridSlots: 41 is out of range (1 to 40)"},
    {"start level beyond the table", "slots.json",
     [](Json& j) { j["gameData"]["currentPlayerLevelIndex"] = 35; }, nullptr,
     "slots.json: gameData.currentPlayerLevelIndex: 35 is out of range (0 to 34)"},
    {"crate level without a crate", "slots.json",
     [](Json& j) { j["gameData"]["currentBoxLevel"] = 8; }, nullptr,
     "slots.json: gameData.currentBoxLevel: 8 is out of range (0 to 7)"},
    {"player record missing", "slots.json", [](Json& j) { j.erase("gameData"); }, nullptr,
     "slots.json: gameData: missing"},
    // settings.json
    {"no spawn interval", "settings.json", [](Json& j) { j["boxSpawnInterval"] = 0; }, nullptr,
     "settings.json: boxSpawnInterval: 0 is out of range"},
    {"crate level out of place", "settings.json", [](Json& j) { j["boxes"][2]["boxlevel"] = 3; },
     nullptr, "settings.json: boxes[2].boxlevel: 3 must equal its index 2"},
    {"seven crate levels", "settings.json", [](Json& j) { j["boxes"].erase(7); }, nullptr,
     "settings.json: boxes: expected 8 entries, found 7"},
    {"mystery template of another kind", "settings.json",
     [](Json& j) { j["mystryBox"]["boxType"] = "Gift"; }, nullptr,
     "settings.json: mystryBox.boxType: must be \"Mystry\""},
    {"chance above one", "settings.json",
     [](Json& j) { j["probabilityOFMystryBox"][3]["probability"] = 1.5; }, nullptr,
     "settings.json: probabilityOFMystryBox[3].probability: 1.5 is out of range (0 to 1)"},
    {"chance rows out of order", "settings.json",
     [](Json& j) { j["probabilityOFMystryBox"][2]["fromLevelNo"] = 4; }, nullptr,
     "settings.json: probabilityOFMystryBox[2].fromLevelNo: rows must be in ascending level order"},
    {"settings not an object", "settings.json", nullptr, "[1, 2, 3]",
     "settings.json: (root): expected an object, found an array"},
    {"land fills negative", "settings.json", [](Json& j) { j["defaultFills"] = -1; }, nullptr,
     "settings.json: defaultFills: -1 is out of range (0 to 1000000)"},
    {"land fills optional", "settings.json", [](Json& j) { j.erase("defaultFills"); }, nullptr, ""},
    // achievements.json
    {"six achievement sets", "achievements.json", [](Json& j) { j["achievementSets"].erase(6); },
     nullptr, "achievements.json: achievementSets: expected 7 entries, found 6"},
    {"set out of its kind's place", "achievements.json",
     [](Json& j) { j["achievementSets"][1]["TYPE"] = "UNLOCK"; }, nullptr,
     "achievements.json: achievementSets[1].TYPE: must be \"REACH\""},
    {"unknown kind", "achievements.json", [](Json& j) { j["achievementSets"][2]["TYPE"] = "SELL"; },
     nullptr, "achievements.json: achievementSets[2].TYPE: expected one of UNLOCK, REACH"},
    {"two tiers", "achievements.json",
     [](Json& j) { j["achievementSets"][3]["ACHIEVEMENTS"].erase(2); }, nullptr,
     "achievements.json: achievementSets[3].ACHIEVEMENTS: expected 3 entries, found 2"},
    {"goal of 0", "achievements.json", [](Json& j) { Tier(j, 4, 0)["TARGET"] = 0; }, nullptr,
     "achievements.json: achievementSets[4].ACHIEVEMENTS[0].TARGET: 0 is out of range (above 0"},
    {"goals not rising", "achievements.json", [](Json& j) { Tier(j, 5, 2)["TARGET"] = 3000; },
     nullptr,
     "achievements.json: achievementSets[5].ACHIEVEMENTS[2].TARGET: 3000 must be above the tier "
     "before (3000)"},
    {"flag name used twice", "achievements.json",
     [](Json& j) { Tier(j, 6, 1)["name"] = Tier(j, 0, 0)["name"]; }, nullptr,
     "achievements.json: achievementSets[6].ACHIEVEMENTS[1].name: \"Unlock1\" is used twice"},
    {"row id used twice", "achievements.json", [](Json& j) { Tier(j, 1, 0)["ID"] = 2; }, nullptr,
     "achievements.json: achievementSets[1].ACHIEVEMENTS[0].ID: \"2\" is used twice"},
    {"negative reward", "achievements.json", [](Json& j) { Tier(j, 0, 1)["REWARD"] = -5; }, nullptr,
     "achievements.json: achievementSets[0].ACHIEVEMENTS[1].REWARD: -5 is out of range"},
    {"title missing", "achievements.json", [](Json& j) { Tier(j, 2, 2).erase("NAME"); }, nullptr,
     "achievements.json: achievementSets[2].ACHIEVEMENTS[2].NAME: missing"},
    {"achievements missing", "achievements.json", nullptr, "",
     "achievements.json: (file): cannot be opened"},
};

// Holds no state: each case builds its own data folder in the test body, so cases cannot affect
// one another.
class BrokenFixtureTest : public ::testing::TestWithParam<Fixture> {};

// Copies the shipped data into a temporary folder, changes one file there and loads the result.
// The shipped files are only read.
TEST_P(BrokenFixtureTest, IsRefusedNamingFileAndField) {
    const Fixture& fixture = GetParam();
    lm::test::TempDirectory temp;
    // Without a directory the paths below would be relative to the working directory, so the test
    // must stop here.
    ASSERT_FALSE(temp.Path().empty());
    const fs::path data = temp.Path() / "data";
    fs::create_directories(data);
    // All files are copied, not just the one under test, because loading needs the full set and
    // would otherwise report a missing file.
    for (const char* file : kDataFiles)
        fs::copy_file(fs::path(LM_ASSETS_DIR) / "data" / file, data / file);

    const fs::path target = data / fixture.file;
    std::string text;
    // Raw text is needed for what a JSON edit cannot produce: syntax errors, the XML file and
    // missing files.
    if (fixture.text != nullptr) {
        text = fixture.text;
    } else {
        std::ifstream in(target);
        // Works on the file as shipped, so an edit states only its difference and the remaining
        // fields stay valid as the assets change.
        Json json = Json::parse(in);
        fixture.edit(json);
        text = json.dump(2);
    }
    // Only an empty replacement removes the file; the null check keeps an edited file out of this
    // branch whatever its text.
    if (fixture.text != nullptr && text.empty()) {
        fs::remove(target);  // an empty replacement stands for a missing file
    } else {
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // on disk before the load below reads it.
        std::ofstream(target, std::ios::trunc) << text;
    }

    // Load is given the folder above data, the same shape as the real assets directory.
    DataAssets::LoadResult result = DataAssets::Load(temp.Path().string());
    // An empty expectation marks a change the loader must accept, such as a missing optional
    // field; it guards against rules that are too strict.
    if (fixture.expected[0] == '\0') {
        EXPECT_TRUE(result) << result.error;
        // Ends the accepted case here, since the checks below demand a refusal.
        return;
    }
    // A refused load must hand over no assets at all, not a partly filled set.
    EXPECT_FALSE(result.assets.has_value());
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test: an error that merely contains the expected words later on fails.
    EXPECT_EQ(result.error.rfind(fixture.expected, 0), 0u) << "got: " << result.error;
}

INSTANTIATE_TEST_SUITE_P(DataAssets, BrokenFixtureTest, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "cell not a pair" becomes "cell_not_a_pair".
                             std::string name;
                             // Walks up to the terminating zero and replaces one character by one,
                             // so "chance above one" and "chance-above-one" would end up with the
                             // same name.
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
}  // namespace landmark
