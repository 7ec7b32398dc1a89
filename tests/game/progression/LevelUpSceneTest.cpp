// Level-ups in the real scene: a slot per level up to 40, the level-up screen and its event, the
// confirmation's rating request and land-fill tutorial.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/board/GridManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/Engine.h"
#include "screens/GUIManager.h"
#include "tests/support/PastTutorialsTest.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

// A game past both tutorials, so no tutorial screen stands in the way.
class LevelUpSceneTest : public testing::PastTutorialsTest {
  protected:
    void SetUp() override {
        PastTutorialsTest::SetUp();
        ASSERT_NE(LevelManager::instance, nullptr);
        ASSERT_NE(GUIManager::Instance, nullptr);
        levels = LevelManager::instance;
        data = DataProvider::instance->gameData;
        game->analytics().TakeNewEvents();
    }
    // Exactly enough points for one level-up.
    void LevelUpOnce() {
        levels->IncLevelValue(levels->currentLevel().MaxRange - levels->currentLevelValue() + 1);
    }
    ScreenName Top() const { return GUIManager::Instance->CURRENTSCREENNAME(); }
    // Levels 10, 20 and 35 reach a goal of the levels' achievements: their banner stands over
    // the level-up screen until it goes by itself; here it is closed at once.
    void CloseAchievementBanner() {
        if (Top() == ScreenName::AchievementUnlocked) GUIManager::Instance->Back();
    }
    int LevelUpEvents(std::string* lastNumber = nullptr) {
        int n = 0;
        for (const auto& e : game->analytics().TakeNewEvents())
            if (e.name == "LevelUp") {
                ++n;
                if (lastNumber) *lastNumber = e.parameters.at("LevelNumber");
            }
        return n;
    }

    LevelManager* levels = nullptr;
    GameData* data = nullptr;
};

TEST_F(LevelUpSceneTest, EachLevelUpOpensASlotUntilTheBoardHasFortyAndTheLastOnesAreSilent) {
    ASSERT_EQ(levels->playerLevels.size(), 35u);
    ASSERT_EQ(data->maxGridSlots(), 6);
    for (int step = 1; step <= 34; ++step) {
        LevelUpOnce();
        game->Frames(1);
        CloseAchievementBanner();
        EXPECT_EQ(levels->currentLevelIndex(), step);
        EXPECT_EQ(data->maxGridSlots(), 6 + step);
        std::string number;
        if (step < 34) {
            EXPECT_EQ(Top(), ScreenName::LevelUp) << "level-up " << step;
            EXPECT_EQ(LevelUpEvents(&number), 1) << "level-up " << step;
            EXPECT_EQ(number, std::to_string(step));  // the table index, not the level number
            GUIManager::Instance->Back();
        } else {
            // The level-up that opens the 40th slot shows no screen and sends no event.
            EXPECT_NE(Top(), ScreenName::LevelUp);
            EXPECT_EQ(LevelUpEvents(), 0);
        }
    }
    EXPECT_EQ(GridManager::instance->slots.size(), 40u);
    EXPECT_TRUE(levels->LastLevel());
    levels->IncLevelValue(100000);  // capped on the last row
    EXPECT_EQ(levels->currentLevelIndex(), 34);
    EXPECT_EQ(game->Find("Text_LevelValue").GetComponent<lm::Text>()->text, "MAX");
}

TEST_F(LevelUpSceneTest, ALevelUpPlaysItsSoundAndTheScreenShowsTheNewLevel) {
    game->audio().TakePlayed();
    LevelUpOnce();
    game->Frames(2);
    EXPECT_EQ(game->audio().CountOf("level_up"), 1);
    ASSERT_EQ(Top(), ScreenName::LevelUp);
    lm::GameObject* screen = GUIManager::Instance->CURRENTPANEL();
    EXPECT_EQ(screen->FindDescendant("Text_LevelNumber")->GetComponent<lm::Text>()->text,
              std::to_string(levels->currentLevel().levelNo));
    EXPECT_EQ(game->Find("Text_Level").GetComponent<lm::Text>()->text,
              std::to_string(levels->currentLevel().levelNo));
}

TEST_F(LevelUpSceneTest, ConfirmingLevelThreeAsksForARating) {
    LevelUpOnce();  // level 2
    game->Frames(1);
    game->Tap(*GUIManager::Instance->CURRENTPANEL()->FindDescendant("Button_Okay"));
    game->Frames(1);
    EXPECT_EQ(Top(), ScreenName::MainMenu);

    LevelUpOnce();  // level 3
    game->Frames(1);
    game->analytics().TakeNewEvents();
    game->Tap(*GUIManager::Instance->CURRENTPANEL()->FindDescendant("Button_Okay"));
    game->Frames(1);
    EXPECT_EQ(Top(), ScreenName::RateUs);
    bool asked = false;
    for (const auto& e : game->analytics().TakeNewEvents())
        asked = asked || e.name == "AskedToRate";
    EXPECT_TRUE(asked);
    game->Tap(*GUIManager::Instance->CURRENTPANEL()->FindDescendant("Button_Okay"));
    game->Frames(1);
    EXPECT_EQ(Top(), ScreenName::MainMenu);
}

TEST_F(LevelUpSceneTest, ConfirmingLevelNineShowsTheLandFillTutorialOnce) {
    while (levels->currentLevel().levelNo < 9) {
        LevelUpOnce();
        game->Frames(1);
        GUIManager::Instance->Back();
    }
    game->Frames(1);
    EXPECT_FALSE(lm::PlayerPrefs::HasKey(LevelManager::kAutoFillTutorialShown));
    LevelUpOnce();  // to level 10, confirmed this time
    game->Frames(1);
    CloseAchievementBanner();
    ASSERT_EQ(Top(), ScreenName::LevelUp);
    levels->Button_ConfirmClickedFromLevelUp();
    game->Frames(1);
    EXPECT_EQ(Top(), ScreenName::LandFillTUT);
    EXPECT_TRUE(lm::PlayerPrefs::HasKey(LevelManager::kAutoFillTutorialShown));
    GUIManager::Instance->Back();

    LevelUpOnce();
    game->Frames(1);
    levels->Button_ConfirmClickedFromLevelUp();
    game->Frames(1);
    EXPECT_EQ(Top(), ScreenName::MainMenu);  // shown once only
}

TEST_F(LevelUpSceneTest, AGameThatStartsAboveLevelEightShowsTheLandFillTutorialAtStart) {
    data->SetCurrentPlayerLevelIndex(9);
    game->Frames(1);
    game->Restart();
    game->Seconds(0.5);
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::LandFillTUT);
    EXPECT_TRUE(lm::PlayerPrefs::HasKey(LevelManager::kAutoFillTutorialShown));
}

// The window's close control answers as its confirm button: the rating request at level 3 and the
// land-fill tutorial past level 8 are not lost by closing the screen another way.
TEST_F(LevelUpSceneTest, TheCloseControlRunsTheConfirmHandlers) {
    const struct {
        int levelNo;
        ScreenName opened;
        const char* event;
    } cases[] = {{3, ScreenName::RateUs, "AskedToRate"}, {9, ScreenName::LandFillTUT, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelNo);
        while (levels->currentLevel().levelNo < c.levelNo - 1) {
            LevelUpOnce();
            game->Frames(1);
            GUIManager::Instance->Back();
        }
        LevelUpOnce();
        game->Frames(1);
        ASSERT_EQ(Top(), ScreenName::LevelUp);
        game->analytics().TakeNewEvents();
        game->Tap(*GUIManager::Instance->CURRENTPANEL()->FindDescendant("Button_Close"));
        game->Frames(1);
        EXPECT_EQ(Top(), c.opened);
        if (c.event) {
            bool sent = false;
            for (const auto& e : game->analytics().TakeNewEvents())
                sent = sent || e.name == c.event;
            EXPECT_TRUE(sent);
        } else {
            EXPECT_TRUE(lm::PlayerPrefs::HasKey(LevelManager::kAutoFillTutorialShown));
        }
        GUIManager::Instance->Back();
        game->Frames(1);
    }
}

}  // namespace
}  // namespace landmark
