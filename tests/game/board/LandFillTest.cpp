// The land-fill stock in the real scene: spending a fill on the free slots, a full board, the
// offer of more for a video and its answers; and the trash can's looks during a drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/DeleteItemManager.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/LandFillManager.h"
#include "game/board/Slot.h"
#include "game/board/UnitManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotType.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "screens/GUIManager.h"
#include "tests/support/PastTutorialsTest.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

class LandFillTest : public testing::PastTutorialsTest {
  protected:
    // The base SetUp has to run first, because it brings up the scene whose managers are fetched
    // here.
    void SetUp() override {
        PastTutorialsTest::SetUp();
        fills = LandFillManager::Instance;
        ASSERT_NE(fills, nullptr);
        grid = GridManager::instance;
        // Throws away the events recorded while the scene started, so each test sees only what its
        // own steps send.
        game->analytics().TakeNewEvents();
    }
    // Counts by slot type, which already reads Box right after FillLand, so no frame has to pass
    // between a fill and the count. Entries whose slot is gone are skipped.
    int Crates() {
        int n = 0;
        for (const auto& s : grid->slots)
            if (s.get() && s->type() == SlotType::Box) ++n;
        return n;
    }
    // Taking the events empties the list, whatever their names. A call therefore covers only the
    // time since the last take, and asking for two names in a row would find nothing the second
    // time.
    int Events(const std::string& name) {
        int n = 0;
        for (const auto& e : game->analytics().TakeNewEvents()) n += e.name == name;
        return n;
    }
    std::string Label() { return fills->fillsText->text; }
    ScreenName Top() const { return GUIManager::Instance->CURRENTSCREENNAME(); }
    // Every video asked for gets this answer.
    void AnswerVideos(bool completes) {
        // Earlier listeners have to go first, or one request would get two answers. The video test
        // relies on this when it changes the answer halfway.
        fills->onRewardedVideoRequested.RemoveAllListeners();
        fills->onRewardedVideoRequested.AddListener(
            [completes](LandFillManager::VideoAction done, LandFillManager::VideoAction none) {
                // The answer comes inside the request itself, so a test can check the stock
                // straight after the tap.
                completes ? done() : none();
            });
    }

    // Both point into the running scene, so a test that restarts the game must fetch them again.
    LandFillManager* fills = nullptr;
    GridManager* grid = nullptr;
};

TEST_F(LandFillTest, ANewGameHasTheDefaultStockOnTheButton) {
    // With no saved key, the 3 below can only be the default and not a stored amount.
    EXPECT_FALSE(lm::PlayerPrefs::HasKey("TotalFills"));
    EXPECT_EQ(fills->TotalFills(), 3);
    EXPECT_EQ(Label(), "3");
}

// One fill left and three free slots: three crates, none left; then the offer of more.
TEST_F(LandFillTest, TheLastFillDropsACrateOnEveryFreeSlotThenMoreAreOffered) {
    fills->SetTotalFills(1);
    const int freeBefore = grid->FREESLOTS();
    // The loop below only uses slots up, so it needs at least three free ones to start with. From
    // five free slots it would place two items and stop at three.
    ASSERT_GE(freeBefore, 3);
    while (grid->FREESLOTS() > 3) UnitManager::instance->SpawnUnit(grid->GetRandomFreeSlot(), 0);
    const int cratesBefore = Crates();
    fills->FillLand();
    EXPECT_EQ(Crates(), cratesBefore + 3);
    EXPECT_EQ(grid->FREESLOTS(), 0);
    EXPECT_EQ(fills->TotalFills(), 0);
    EXPECT_EQ(Label(), "0");
    // One event stands for the whole fill, not one per crate. Reading it here also clears it, so
    // the later count of 0 covers the second call alone.
    EXPECT_EQ(Events("LandAutoFilled"), 1);

    // Stock and free slots are both at zero now and the offer still opens, so an empty stock is
    // answered before a full board is.
    fills->FillLand();
    EXPECT_EQ(Top(), ScreenName::AutoLandFill);
    EXPECT_EQ(fills->TotalFills(), 0);
    EXPECT_EQ(Events("LandAutoFilled"), 0);
}

TEST_F(LandFillTest, AFullBoardSpendsNothing) {
    while (grid->hasFreeSlot()) UnitManager::instance->SpawnUnit(grid->GetRandomFreeSlot(), 0);
    // The stock is still 3 here, so the full board alone stops the fill: no screen opens and no
    // event of any name is sent.
    fills->FillLand();
    EXPECT_EQ(fills->TotalFills(), 3);
    EXPECT_EQ(Top(), ScreenName::MainMenu);
    EXPECT_TRUE(game->analytics().TakeNewEvents().empty());
}

// The offer's watch control: a watched video adds 20 at once; none available changes nothing
// and says so.
TEST_F(LandFillTest, AWatchedVideoAddsTwentyAndAMissingOneSaysSo) {
    // An empty stock makes FillLand open the offer instead of spending a fill.
    fills->SetTotalFills(0);
    fills->FillLand();
    ASSERT_EQ(Top(), ScreenName::AutoLandFill);
    AnswerVideos(true);
    game->Tap("AutoLandFill/Panel/Content/Button_Watch");
    EXPECT_EQ(fills->TotalFills(), 20);
    EXPECT_EQ(Label(), "20");
    // All names are gathered from a single take, since Events() would drop the second event while
    // looking for the first.
    std::vector<std::string> names;
    for (const auto& e : game->analytics().TakeNewEvents()) names.push_back(e.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "AddedLandFills"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "VideoWatchedToGetLandFill"), names.end());

    // The button is tapped again without reopening the offer, so this half relies on the offer
    // staying open after the reward.
    AnswerVideos(false);
    game->Tap("AutoLandFill/Panel/Content/Button_Watch");
    EXPECT_EQ(fills->TotalFills(), 20);
    EXPECT_EQ(Top(), ScreenName::MessagePanel);
    EXPECT_EQ(game->Find("MessagePanel/Panel/Ribbon/Text_Title").GetComponent<lm::Text>()->text,
              "VIDEO NOT AVAILABLE");
    EXPECT_EQ(Events("VideoNotAvailableLandFill"), 1);
}

// The land-fill button itself spends the stock (and is there from level 9 on).
TEST_F(LandFillTest, TheLandFillButtonSpendsAFill) {
    DataProvider::instance->gameData->SetCurrentPlayerLevelIndex(8);
    lm::PlayerPrefs::SetInt(LevelManager::kAutoFillTutorialShown, 1);  // seen before
    game->Frames(1);
    game->Restart();
    game->Seconds(1.5);
    fills = LandFillManager::Instance;
    grid = GridManager::instance;
    ASSERT_TRUE(game->Find("Button_LandFill").activeInHierarchy());
    EXPECT_TRUE(game->Find("Button_LandFill/FillsBadge").activeInHierarchy());
    game->Tap("Button_LandFill");
    EXPECT_EQ(Top(), ScreenName::MainMenu) << game->pointer().lastHitPath();
    EXPECT_EQ(fills->TotalFills(), 2);
    EXPECT_EQ(grid->FREESLOTS(), 0);
    EXPECT_TRUE(game->Find("Button_LandFill/FillsBadge").activeInHierarchy());
    // With the stock spent the badge goes: no badge says "0".
    fills->SetTotalFills(0);
    fills->AddLandFills(0);
    EXPECT_FALSE(game->Find("Button_LandFill/FillsBadge").activeInHierarchy());
    fills->AddLandFills(20);
    EXPECT_TRUE(game->Find("Button_LandFill/FillsBadge").activeInHierarchy());
}

// From level 2 the trash can shows during a drag; over it the item dims to 0.4 and the can
// shows its other look; off it again, both are restored.
TEST_F(LandFillTest, HoverOnAndOffTheTrashCanRestoresTheItem) {
    DataProvider::instance->gameData->SetCurrentPlayerLevelIndex(1);
    Slot* from = grid->GetRandomFreeSlot();
    UnitManager::instance->SpawnUnit(from, 1);
    game->Frames(2);
    lm::GameObject* item = from->item();
    ASSERT_NE(item, nullptr);
    lm::CanvasGroup* group = item->GetComponent<DragableUnit>()->canvasGroup.get();
    ASSERT_NE(group, nullptr);
    DeleteItemManager* trash = DeleteItemManager::Instance;
    // Two objects are involved: this one carries the sprite and is shown or hidden, while the
    // centre of "TrashCan" is where the pointer is moved to.
    lm::GameObject& can = game->Find("Image_TrashCan");
    const lm::Vec2 start = from->rect().worldRect().center();
    const lm::Vec2 canAt = game->Find("TrashCan").rect().worldRect().center();
    // The final false keeps the pointer down, so the same drag goes on through both moves below
    // until Up.
    game->pointer().Drag(start, start + lm::Vec2{0, -60}, 3, false);
    ASSERT_TRUE(can.activeInHierarchy());
    EXPECT_EQ(can.GetComponent<lm::Image>()->sprite, trash->normalSprite);

    game->pointer().Move(canAt);
    game->Frames(1);
    EXPECT_TRUE(trash->isDraggedOnTrashCan);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    EXPECT_EQ(can.GetComponent<lm::Image>()->sprite, trash->hoverSprite);

    game->pointer().Move(start);
    game->Frames(1);
    EXPECT_FALSE(trash->isDraggedOnTrashCan);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(can.GetComponent<lm::Image>()->sprite, trash->normalSprite);
    // Dropping the item back over its own slot ends the drag away from the can, so no screen opens
    // and the can hides again.
    game->pointer().Up(start);
    game->Frames(2);
    EXPECT_FALSE(can.activeInHierarchy());
    EXPECT_EQ(Top(), ScreenName::MainMenu);
}

}  // namespace
}  // namespace landmark
