/*
 * Drives the player's level through small tables set by each test and checks the stored index and
 * value, the label, the bar and the achievement counter. The fixture builds a level bar by hand
 * and connects it as the scene would; Use then puts in a table and a starting point. From there
 * IncLevelValue adds points, compares the sum with the current row's limit and, once it is passed,
 * moves on one row with that limit subtracted. The last test adds a shop to see that level-ups
 * reach it too.
 */
#include "game/progression/LevelManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/progression/AchievementsManager.h"
#include "platform/Tween.h"
#include "scene/GameWiring.h"
#include "tests/game/EffectsFixture.h"
#include "ui/ShopManager.h"
#include "ui/TutorialManager.h"

namespace landmark {
namespace {

class LevelManagerTest : public testing::EffectsTest {
  protected:
    // Objects are created and their fields filled between BeginBuild and EndBuild, with Connect
    // run once they all exist. The badge's pulse is switched off here, so a test that finds it
    // enabled knows a level-up started it.
    void SetUp() override {
        EffectsTest::SetUp();
        scene().BeginBuild();
        scene().CreateObject("AchievementsManager")->AddComponent<AchievementsManager>();
        levels = scene().CreateObject("LevelManager")->AddComponent<LevelManager>();
        lm::GameObject* bar = scene().CreateObject("LevelBar", canvas);
        levels->levelVal_Image = bar->AddComponent<lm::Image>();
        levels->levelVal_Text =
            scene().CreateObject("Text_LevelValue", bar)->AddComponent<lm::Text>();
        lm::GameObject* badge = scene().CreateObject("LevelNo", bar);
        auto* pulse = badge->AddComponent<lm::Tween>();
        pulse->kind = lm::Tween::Kind::Scale;
        pulse->from = {1.4f, 1.4f};
        pulse->SetEnabled(false);
        levels->LevelNoObject = badge;
        levels->levelNo_Text = scene().CreateObject("Text_Level", badge)->AddComponent<lm::Text>();
        GameWiring::Connect(scene());
        scene().EndBuild();
    }
    // A row is the level number followed by its limit. The index and value go straight into the
    // player record, past the level-up logic, so the bar and label have to be redrawn by hand
    // afterwards.
    void Use(std::vector<PlayerLevel> table, int index, int value) {
        levels->playerLevels = std::move(table);
        player.SetCurrentPlayerLevelIndex(index);
        player.SetPlayerLevelValue(value);
        levels->UpdateLevelValUI();
    }
    std::string label() const { return levels->levelVal_Text->text; }
    int reached() const { return AchievementsManager::Counter(AchievementType::REACH); }

    LevelManager* levels = nullptr;
};

// Use is not called, so the label has to be drawn by the frame itself, after the table is in
// place. The 1 in "1/40" is the value a new player record starts with.
TEST_F(LevelManagerTest, AFreshGameShowsTheFirstRow) {
    levels->playerLevels = {{1, 40}, {2, 60}};
    Frames(1);
    EXPECT_EQ(levels->levelNo_Text->text, "1");
    EXPECT_EQ(label(), "1/40");
    EXPECT_FLOAT_EQ(levels->levelVal_Image->fillAmount, 1.0f / 40);
}

// The limit itself still belongs to the level: 38 + 2 = 40 leaves index 0 with a full bar. One
// more point makes 41, which passes 40, and 41 - 40 = 1 is carried into the second row.
TEST_F(LevelManagerTest, ReachingTheThresholdFillsTheBarAndTheNextPointLevelsUp) {
    Use({{1, 40}, {2, 60}, {3, 80}}, 0, 38);
    const int before = reached();
    levels->IncLevelValue(2);
    EXPECT_EQ(levels->currentLevelIndex(), 0);
    EXPECT_EQ(label(), "40/40");
    EXPECT_FLOAT_EQ(levels->levelVal_Image->fillAmount, 1);
    EXPECT_EQ(reached(), before);

    levels->IncLevelValue(1);
    EXPECT_EQ(levels->currentLevelIndex(), 1);
    EXPECT_EQ(levels->currentLevelValue(), 1);
    EXPECT_EQ(label(), "1/60");
    EXPECT_EQ(levels->levelNo_Text->text, "2");
    EXPECT_EQ(reached(), before + 1);
    EXPECT_TRUE(levels->LevelNoObject->GetComponent<lm::Tween>()->enabled());  // the pulse
}

// One call gives at most one level-up. 9 + 25 = 34 passes 10 and carries 24, which stays there
// although the second row ends at 5. The next point makes 25, and 25 - 5 = 20 goes on to the third
// row.
TEST_F(LevelManagerTest, ASurplusIsCarriedOnceEvenAboveTheNextThreshold) {
    Use({{1, 10}, {2, 5}, {3, 30}}, 0, 9);
    const int before = reached();
    levels->IncLevelValue(25);
    EXPECT_EQ(levels->currentLevelIndex(), 1);
    EXPECT_EQ(levels->currentLevelValue(), 24);
    EXPECT_EQ(label(), "24/5");
    EXPECT_FLOAT_EQ(levels->levelVal_Image->fillAmount, 1);  // the bar never overflows
    EXPECT_EQ(reached(), before + 1);

    levels->IncLevelValue(1);  // the next point triggers the following level-up
    EXPECT_EQ(levels->currentLevelIndex(), 2);
    EXPECT_EQ(levels->currentLevelValue(), 20);
    EXPECT_EQ(reached(), before + 2);
}

// With no row to move on to, the value is cut to the limit: 349 + 500 becomes 350. The label says
// MAX only at the limit itself; one point below, it still shows "349/350".
TEST_F(LevelManagerTest, TheLastLevelIsCappedAndShowsMax) {
    std::vector<PlayerLevel> table;
    for (int n = 1; n <= 35; ++n) table.push_back({n, 10 * n});
    Use(table, 34, 300);
    EXPECT_EQ(label(), "300/350");
    levels->IncLevelValue(49);
    EXPECT_EQ(label(), "349/350");
    levels->IncLevelValue(500);
    EXPECT_EQ(levels->currentLevelIndex(), 34);
    EXPECT_EQ(levels->currentLevelValue(), 350);
    EXPECT_EQ(label(), "MAX");
    EXPECT_EQ(levels->levelNo_Text->text, "35");
    levels->IncLevelValue(1);
    EXPECT_EQ(levels->currentLevelValue(), 350);
    EXPECT_EQ(label(), "MAX");
}

// Index 9 in a table of three reads as row 3, the last, so 5 + 100 is cut to 30 and the 9 stays
// stored. Index -4 reads as row 1; 5 + 6 = 11 passes 10, and the new index is 1, counted from the
// row shown and not from -4.
TEST_F(LevelManagerTest, AStoredIndexOutsideTheTableReadsTheNearestRowAndIsKept) {
    Use({{1, 10}, {2, 20}, {3, 30}}, 9, 5);
    EXPECT_EQ(levels->currentLevel().levelNo, 3);
    EXPECT_TRUE(levels->LastLevel());
    levels->IncLevelValue(100);  // capped on the (nearest) last row, no level-up past the table
    EXPECT_EQ(levels->currentLevelValue(), 30);
    EXPECT_EQ(player.currentPlayerLevelIndex(), 9);

    Use({{1, 10}, {2, 20}, {3, 30}}, -4, 5);
    EXPECT_EQ(levels->currentLevel().levelNo, 1);
    levels->IncLevelValue(6);
    EXPECT_EQ(levels->currentLevelIndex(), 1);  // moved on from the row it showed
}

// The step equals the current row's limit: 1 + 10 = 11 passes 10 and leaves 1.
TEST_F(LevelManagerTest, TestLevelIncAddsOneThreshold) {
    Use({{1, 10}, {2, 20}}, 0, 1);
    levels->TestLevelInc();
    EXPECT_EQ(levels->currentLevelIndex(), 1);
    EXPECT_EQ(levels->currentLevelValue(), 1);
}

// There is no row to compare with, so the 5 points are dropped and the value stays 1.
TEST_F(LevelManagerTest, AnEmptyTableCountsNothingAndDoesNotCrash) {
    Use({}, 0, 1);
    levels->IncLevelValue(5);
    levels->UpgradeLevel();
    EXPECT_EQ(levels->currentLevelValue(), 1);
}

// Each level-up refreshes the shop: its buttons follow the level number and the tutorials.
TEST_F(LevelManagerTest, LevelUpsRefreshTheShopsButtons) {
    auto* shop = scene().CreateObject("ShopManager")->AddComponent<ShopManager>();
    // Each button starts hidden, so one found active was switched on by a refresh.
    auto button = [&](const char* name) {
        lm::GameObject* o = scene().CreateObject(name, canvas);
        o->SetActive(false);
        return o;
    };
    shop->shopButton = button("Button_Shop");
    shop->landFillButton = button("Button_LandFill");
    shop->autoFillWatch = button("Button_AutoFillWatch");
    shop->doubleCoinButton = button("Button_DoubleCoins");
    std::vector<PlayerLevel> table;
    for (int n = 1; n <= 12; ++n) table.push_back({n, 5});
    Use(table, 2, 1);  // level 3
    const struct {
        int levelNo;
        bool shopShown, landFillShown;
    } steps[] = {
        {4, false, false}, {5, true, false}, {8, true, false}, {9, true, true}, {10, true, true}};
    // Every row's limit is 5 and the value is at least 1, so each call with 10 points passes it
    // and gives exactly one level. The surplus grows by 5 each time (1, 6, 11) without skipping a
    // row.
    for (const auto& s : steps) {
        while (levels->currentLevel().levelNo < s.levelNo) levels->IncLevelValue(10);
        EXPECT_EQ(shop->shopButton->activeSelf(), s.shopShown) << "level " << s.levelNo;
        EXPECT_EQ(shop->landFillButton->activeSelf(), s.landFillShown) << "level " << s.levelNo;
        EXPECT_EQ(shop->autoFillWatch->activeSelf(), s.landFillShown) << "level " << s.levelNo;
        EXPECT_FALSE(shop->doubleCoinButton->activeSelf()) << "the tutorials are not complete";
    }
    TutorialManager::SetTUT_1_COMPLETE(true);
    TutorialManager::SetTUT_2_COMPLETE(true);
    // Goes from level 10 to 11. The table has twelve rows so that a level-up is still possible
    // here to refresh the shop once the tutorial flags are set.
    levels->IncLevelValue(10);
    EXPECT_TRUE(shop->doubleCoinButton->activeSelf());
}

}  // namespace
}  // namespace landmark
