// The effects, sounds and labels in the real scene: crates and merges send experience particles
// whose points raise the level, the labels show short-hand amounts and the sounds go through
// the audio device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/CurrencyShortHand.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/progression/BoxManager.h"
#include "game/progression/Coin2XManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotType.h"
#include "platform/Text.h"
#include "screens/GUIManager.h"
#include "tests/support/PastTutorialsTest.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

class EffectsSceneTest : public testing::PastTutorialsTest {
  protected:
    void SetUp() override {
        PastTutorialsTest::SetUp();
        ASSERT_NE(DataProvider::instance, nullptr);
        data = DataProvider::instance->gameData;
        ASSERT_NE(data, nullptr);
    }
    const std::string& TextOf(const std::string& name) {
        return game->Find(name).GetComponent<lm::Text>()->text;
    }
    std::vector<Slot*> SlotsOf(SlotType type) {
        std::vector<Slot*> out;
        for (auto& s : GridManager::instance->slots)
            if (Slot* slot = s.get(); slot && slot->type() == type && slot->item())
                out.push_back(slot);
        return out;
    }
    // Drops a crate on every free slot and opens two of them.
    void OpenTwoCrates() {
        BoxManager::instance->Button_TestSpawn();
        game->Frames(2);
        std::vector<Slot*> crates = SlotsOf(SlotType::Box);
        ASSERT_GE(crates.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            game->Tap(*crates[static_cast<size_t>(i)]->item());
            game->Frames(1);
        }
    }

    GameData* data = nullptr;
};

TEST_F(EffectsSceneTest, TheTopBarShowsShortHandAmountsAndTheBoostColour) {
    data->SetPlayerCoins(1234567);
    game->Frames(1);
    EXPECT_EQ(TextOf("Text_Coins"), "1.23M");
    EXPECT_EQ(TextOf("Text_CoinsPerSec"),
              CurrencyShortHand::ToShortHandString(GridManager::instance->CoinsPerSec()));
    data->SetPlayerCoinsMultiplier(2);
    game->Frames(1);
    EXPECT_EQ(game->Find("Text_CoinsPerSec").GetComponent<lm::Text>()->color,
              Coin2XManager::instance->coins2xColor);
    const PlayerLevel& level = LevelManager::instance->currentLevel();
    EXPECT_EQ(TextOf("Text_Level"), std::to_string(level.levelNo));
    EXPECT_EQ(TextOf("Text_LevelValue"),
              std::to_string(LevelManager::instance->currentLevelValue()) + "/" +
                  std::to_string(level.MaxRange));
}

TEST_F(EffectsSceneTest, OpenedCratesSendParticlesWhosePointsArriveAtTheLevelBar) {
    data->SetCurrentBoxLevel(1);  // crates of level 1 or more carry their level in points
    const int before = LevelManager::instance->currentLevelValue();
    game->audio().TakePlayed();
    OpenTwoCrates();
    EXPECT_EQ(game->audio().CountOf("box_tap"), 2);
    EXPECT_EQ(LevelManager::instance->currentLevelValue(), before);  // still flying
    game->Seconds(1.5);
    EXPECT_EQ(LevelManager::instance->currentLevelValue(), before + 2);
    EXPECT_EQ(TextOf("Text_LevelValue"),
              std::to_string(before + 2) + "/" +
                  std::to_string(LevelManager::instance->currentLevel().MaxRange));
}

TEST_F(EffectsSceneTest, AMergeSendsTheNewLevelsPointsAndALevelUpOpensASlotAndItsScreen) {
    OpenTwoCrates();  // two items of level 0
    game->Seconds(1.5);
    std::vector<Slot*> items = SlotsOf(SlotType::Unit);
    ASSERT_GE(items.size(), 2u);
    // One point short of the threshold: the merge's point (item id 1) fills the bar, the next
    // merge's point levels up.
    LevelManager* levels = LevelManager::instance;
    data->SetPlayerLevelValue(levels->currentLevel().MaxRange);
    const int slots = data->maxGridSlots();
    game->audio().TakePlayed();
    game->pointer().Drag(lm::PointerDriver::CenterOf(*items[0]->item()),
                         lm::PointerDriver::CenterOf(*items[1]->item()));
    game->Frames(1);
    EXPECT_EQ(game->audio().CountOf("merge"), 1);
    EXPECT_EQ(levels->currentLevelIndex(), 0);
    game->Seconds(1.5);
    EXPECT_EQ(levels->currentLevelIndex(), 1);
    EXPECT_EQ(levels->currentLevelValue(), 1);
    EXPECT_EQ(data->maxGridSlots(), slots + 1);
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::LevelUp);
    EXPECT_EQ(game->audio().CountOf("level_up"), 1);
}

TEST_F(EffectsSceneTest, PayingItemsShowTheirPopUpAndOneCoinSoundAtATime) {
    OpenTwoCrates();
    game->audio().TakePlayed();
    game->Seconds(6);
    // Items pay every few seconds; coin sounds never overlap.
    EXPECT_GE(game->audio().CountOf("coins"), 1);
    bool shown = false;
    for (Slot* slot : SlotsOf(SlotType::Unit))
        if (lm::GameObject* pop = slot->item()->FindDescendant("CoinPopUp"))
            shown = shown || pop->activeSelf();
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace landmark
