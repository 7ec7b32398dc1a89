// The tutorials on the real scene, driven by pointer events as a first-time player would:
// tutorial 1 from an empty store to its end, tutorial 2's three waits, and restarts between and
// during the tutorials on a store file.
#include "ui/TutorialManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/board/Box.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/progression/BoxManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/Unit.h"
#include "game/state/UnitStatus.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"
#include "services/PXUtilities.h"
#include "support/GameHarness.h"
#include "support/TempDirectory.h"
#include "ui/SettingsManager.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

// Plays both tutorials through the full game scene on a preferences store in a temporary
// directory. Launch creates the harness once, and Restart starts the game again on the same store,
// so whatever was stored decides which tutorial runs next. The helpers tap and drag by pointer,
// let frames pass and then read the panels shown, the board contents, the coins and the time
// scale. HintAndCrateButton plays the first two steps and PlayTutorial1 goes on from there to the
// end of tutorial 1, so both need a game in which tutorial 1 has just begun.
class TutorialTest : public ::testing::Test {
  protected:
    void Launch() {
        lm::HeadlessOptions options;
        options.storePath = dir.File("prefs.sqlite");
        game = std::make_unique<testing::GameHarness>(options);
    }
    void Restart() {
        game->Restart();
        game->Frames(3);
    }
    void SetUp() override {
        Launch();
        game->Frames(3);
    }

    // Looks the manager up at each call, so after a Restart it gives the new one; a reference kept
    // from before would be stale.
    TutorialManager& tutorial() { return *TutorialManager::instance; }
    bool Shown(const std::string& name) {
        lm::GameObject* o = game->scene().root()->FindDescendant(name);
        return o && o->activeInHierarchy();
    }
    // The panels of both tutorials now shown, by name.
    std::vector<std::string> ShownPanels() {
        // Names are listed in panel order, tutorial 1 before tutorial 2. Comparing the whole list
        // with a single name therefore also proves that no other panel of indices 0 to 5 is up in
        // either tutorial.
        std::vector<std::string> out;
        for (const char* prefix : {"Tut1_Panel_", "Tut2_Panel_"})
            for (int k = 0; k < 6; ++k)
                if (Shown(prefix + std::to_string(k))) out.push_back(prefix + std::to_string(k));
        return out;
    }
    // Searches below the given panel only, because several panels have a Button_Next. A missing
    // object throws, which fails the test instead of dereferencing null.
    lm::GameObject& InPanel(const std::string& panel, const std::string& name) {
        lm::GameObject* o = game->Find(panel).FindDescendant(name);
        if (!o) throw std::runtime_error("no " + name + " in " + panel);
        return *o;
    }
    // Board contents of the open slots.
    std::vector<lm::GameObject*> Contents(bool crates) {
        // A slot pointer may be null and a slot may be empty; both are skipped. With crates true
        // only objects with a Box count, otherwise only those with a DragableUnit, in slot order.
        std::vector<lm::GameObject*> out;
        for (auto& s : GridManager::instance->slots) {
            lm::GameObject* c = s ? s->item() : nullptr;
            if (c && (crates ? c->GetComponent<Box>() != nullptr
                             : c->GetComponent<DragableUnit>() != nullptr))
                out.push_back(c);
        }
        return out;
    }
    float Coins() { return DataProvider::instance->gameData->playerCoins(); }
    void SetCoins(float c) { DataProvider::instance->gameData->SetPlayerCoins(c); }
    bool Logged(const std::string& event) {
        for (const auto& e : game->analytics().Events())
            if (e.name == event) return true;
        return false;
    }

    // Steps 0 and 1 of tutorial 1: the hint crate, then the crate button.
    void HintAndCrateButton() {
        // A failed ASSERT returns from this helper only, not from the test that called it, so the
        // caller goes on with the board as it was left.
        ASSERT_EQ(ShownPanels(), std::vector<std::string>{"Tut1_Panel_0"});
        game->Tap(game->Find("Tutorial_HintSlot"));
        game->Frames(40);  // the crate opens
        ASSERT_EQ(ShownPanels(), std::vector<std::string>{"Tut1_Panel_1"});
        game->Tap(game->Find("Button_Box"));
        game->Frames(60);  // the crate falls in
        ASSERT_EQ(ShownPanels(), std::vector<std::string>{"Tut1_Panel_2"});
    }
    // The whole of tutorial 1 by pointer events.
    void PlayTutorial1() {
        HintAndCrateButton();
        ASSERT_EQ(Contents(true).size(), 1u);
        // The hint crate has already left one item on the board; opening this second crate makes
        // the pair that can be merged.
        game->Tap(*Contents(true).front());
        game->Frames(40);
        std::vector<lm::GameObject*> items = Contents(false);
        ASSERT_EQ(items.size(), 2u);
        // Dropping one item on the centre of the other merges them. The result is new to the
        // player, so the NewUnit screen opens.
        game->pointer().Drag(lm::PointerDriver::CenterOf(*items[0]),
                             lm::PointerDriver::CenterOf(*items[1]));
        game->Frames(20);
        ASSERT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::NewUnit);
        EXPECT_TRUE(ShownPanels().empty()) << "no panel over the announcement";
        // Closing the announcement is what lets the last panel appear; its Button_Next then ends
        // the tutorial.
        game->Tap(*game->Find("NewUnit").FindDescendant("Button_Okay"));
        game->Frames(2);
        ASSERT_EQ(ShownPanels(), std::vector<std::string>{"Tut1_Panel_3"});
        game->Tap(InPanel("Tut1_Panel_3", "Button_Next"));
        game->Frames(2);
    }

    // Declared before the game because members are destroyed in reverse order: the game goes
    // first, while the directory holding its store still exists.
    lm::test::TempDirectory dir;
    std::unique_ptr<testing::GameHarness> game;
};

// Takes the same path as PlayTutorial1 but checks the state between the steps: when the bottom bar
// appears, when completion is stored and when time stops.
TEST_F(TutorialTest, TheFirstTutorialRunsByPointerEventsAloneAndHandsOverToTheSecond) {
    // On an empty store: the board is reset and only the hint's crate stands on it.
    EXPECT_TRUE(tutorial().TUT_1_Inprogress);
    EXPECT_FALSE(Shown("BottomBar"));
    EXPECT_EQ(Contents(true).size(), 1u);
    EXPECT_EQ(lm::Time::timeScale(), 1);

    HintAndCrateButton();
    EXPECT_EQ(tutorial().TUT1_PID, 2);
    EXPECT_EQ(lm::Time::timeScale(), 1) << "the steps on the board do not pause the game";

    game->Tap(*Contents(true).front());
    game->Frames(40);
    std::vector<lm::GameObject*> items = Contents(false);
    ASSERT_EQ(items.size(), 2u);
    game->pointer().Drag(lm::PointerDriver::CenterOf(*items[0]),
                         lm::PointerDriver::CenterOf(*items[1]));
    game->Frames(20);
    EXPECT_EQ(Contents(false).size(), 1u);
    EXPECT_TRUE(Shown("BottomBar"));
    EXPECT_FALSE(TutorialManager::TUT_1_COMPLETE()) << "the announcement is still open";
    ASSERT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::NewUnit);

    game->Tap(*game->Find("NewUnit").FindDescendant("Button_Okay"));
    game->Frames(2);
    // Completion is stored and logged as soon as the announcement closes, while the last panel is
    // still up and pausing the game. The progress flag only falls after that panel's Button_Next.
    EXPECT_TRUE(TutorialManager::TUT_1_COMPLETE());
    EXPECT_TRUE(Logged("Tutorial1Completed"));
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Tut1_Panel_3"});
    EXPECT_EQ(lm::Time::timeScale(), 0);

    game->Tap(InPanel("Tut1_Panel_3", "Button_Next"));
    game->Frames(2);
    EXPECT_EQ(lm::Time::timeScale(), 1);
    EXPECT_FALSE(tutorial().TUT_1_Inprogress);
    EXPECT_TRUE(tutorial().TUT_2_Inprogress);
    EXPECT_TRUE(ShownPanels().empty());

    // Tutorial 2 as soon as the player can afford the store.
    SetCoins(1000);
    game->Frames(4);  // each of the three waits takes at least a frame
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Tut2_Panel_0"});
    EXPECT_EQ(lm::Time::timeScale(), 0);
    game->Tap(InPanel("Tut2_Panel_0", "Button_Next"));
    game->Frames(2);
    EXPECT_EQ(lm::Time::timeScale(), 0) << "the next panel pauses again";
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Tut2_Panel_1"});
    // The button reference may be unset, in which case this check is skipped.
    if (tutorial().storeButton) {
        EXPECT_TRUE(tutorial().storeButton->activeSelf()) << "shown with the first completed step";
    }
    // The second Button_Next both completes tutorial 2 and opens the store, and time runs again.
    game->Tap(InPanel("Tut2_Panel_1", "Button_Next"));
    game->Frames(2);
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::Store);
    EXPECT_TRUE(TutorialManager::TUT_2_COMPLETE());
    EXPECT_TRUE(TutorialManager::TUTCompleted());
    EXPECT_TRUE(Logged("Tutorial2Completed"));
    EXPECT_FALSE(tutorial().TUT_2_Inprogress);
    EXPECT_EQ(lm::Time::timeScale(), 1);
}

TEST_F(TutorialTest, AMergeIntoAnItemAlreadyUnlockedEndsTheFirstTutorialWithoutAnnouncement) {
    HintAndCrateButton();
    game->Tap(*Contents(true).front());
    game->Frames(40);
    // Item 1 is what the two items on the board merge into. It has to be unlocked before the drag,
    // or the merge would open the announcement and hold back the last panel.
    DataProvider::instance->units[1]->SetStatus(UnitStatus::unlocked);
    std::vector<lm::GameObject*> items = Contents(false);
    ASSERT_EQ(items.size(), 2u);
    game->pointer().Drag(lm::PointerDriver::CenterOf(*items[0]),
                         lm::PointerDriver::CenterOf(*items[1]));
    game->Frames(3);
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::MainMenu);
    EXPECT_TRUE(TutorialManager::TUT_1_COMPLETE());
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Tut1_Panel_3"});
}

// Tap returns the object that took the hit, so the test can show that the backdrop caught the tap
// as well as that the step did not advance.
TEST_F(TutorialTest, StepsCannotBeReportedFromOutsideTheirSpotlight) {
    // During the hint step the crate button lies under the dimmed backdrop.
    lm::GameObject* hit = game->Tap(game->Find("Button_Box"));
    game->Frames(2);
    EXPECT_EQ(tutorial().TUT1_PID, 0);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Path(), "Canvas_Tutorial/Tut1_Panel_0/Backdrop");
    EXPECT_EQ(Contents(true).size(), 1u) << "no second crate from a covered button";
}

// Starts with all three conditions unmet or made so, then meets them one at a time; the panel may
// appear only after the last.
TEST_F(TutorialTest, TheSecondTutorialWaitsForCoinsAFreeSlotAndTheMainMenu) {
    // Tutorial 1 done before: only tutorial 2 runs, on the stored board.
    lm::PlayerPrefs::SetInt(TutorialManager::kTut1CompleteKey, 1);
    SetCoins(0);
    Restart();
    ASSERT_TRUE(tutorial().TUT_2_Inprogress);
    EXPECT_FALSE(tutorial().TUT_1_Inprogress);

    BoxManager::instance->Button_TestSpawn();  // a full board
    ASSERT_FALSE(GridManager::instance->hasFreeSlot());
    // One below the limit: 999 coins must not be enough, while 1000 are.
    SetCoins(999);
    game->Frames(10);
    EXPECT_TRUE(ShownPanels().empty()) << "999 coins";

    SetCoins(1000);
    game->Frames(10);
    EXPECT_TRUE(ShownPanels().empty()) << "1000 coins, but the board is full";

    // The settings open before the slot is freed. In the other order all three conditions could
    // hold for a moment and the panel would rightly appear.
    GUIManager::Instance->OpenScreenExplicitly(ScreenName::Settings);
    GridManager::instance->DeleteItemFromGrid(1);
    game->Frames(10);
    ASSERT_TRUE(GridManager::instance->hasFreeSlot());
    EXPECT_TRUE(ShownPanels().empty()) << "a free slot, but the settings are open";

    GUIManager::Instance->Back();
    // Coins and slot are already there, so only the wait for the main menu is left and two frames
    // are enough.
    game->Frames(2);
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Tut2_Panel_0"});
    EXPECT_EQ(lm::Time::timeScale(), 0);
}

TEST_F(TutorialTest, ARestartDuringTheFirstTutorialStartsItOverOnAnEmptyBoard) {
    HintAndCrateButton();
    // The item from the hint crate shows that there is something on the board for the restart to
    // clear.
    ASSERT_EQ(Contents(false).size(), 1u);
    Restart();
    EXPECT_EQ(tutorial().TUT1_PID, 0);
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Tut1_Panel_0"});
    EXPECT_TRUE(Contents(false).empty());
    EXPECT_EQ(Contents(true).size(), 1u) << "only the hint's crate";
    EXPECT_FALSE(TutorialManager::TUT_1_COMPLETE());
}

// The reset of a first tutorial started over erases the game, not the player's own choices made
// meanwhile: mutes, reminders, vibration, language and the consent answer stay.
TEST_F(TutorialTest, ARestartDuringTheFirstTutorialKeepsThePlayersSettings) {
    SettingsManager& settings = *SettingsManager::instance;
    settings.Button_MuteSound(true);
    settings.Button_MuteMusic(true);
    SettingsManager::SetLOCALNOTIFICATION(false);
    SettingsManager::SetVIBRATION(false);
    ASSERT_TRUE(QorStrings::Instance->SetLanguage("german"));
    // An odd amount that serves as a mark: finding it again after the restart would mean the game
    // had not been reset.
    DataProvider::instance->gameData->SetPlayerCoins(12345);
    game->Frames(2);
    // The second round changes nothing in between, so it shows that the settings also survive a
    // reset that starts from what the first one left in the store.
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        Restart();
        ASSERT_FALSE(TutorialManager::TUT_1_COMPLETE());
        EXPECT_NE(DataProvider::instance->gameData->playerCoins(), 12345) << "the game was reset";
        EXPECT_TRUE(SettingsManager::SOUNDMUTE());
        EXPECT_TRUE(SettingsManager::MUSICMUTE());
        EXPECT_FALSE(SettingsManager::LOCALNOTIFICATION());
        EXPECT_FALSE(SettingsManager::VIBRATION());
        EXPECT_EQ(QorStrings::Instance->currentLanguage, "german");
        EXPECT_EQ(QorStrings::StoredLanguage(), "german");
        EXPECT_TRUE(PXUtilities::ConsentAsked());
        EXPECT_TRUE(PXUtilities::USERCONSENT());
    }
}

TEST_F(TutorialTest, TheLevelBarShowsTheResetStateAfterARestartDuringTheFirstTutorial) {
    // Experience earned during the tutorial, then a kill before it ends: the next start resets
    // the game, and the bar must show the reset values, not the ones it read first.
    GameData& data = *DataProvider::instance->gameData;
    data.SetCurrentPlayerLevelIndex(1);
    data.SetPlayerLevelValue(7);
    game->Frames(2);
    Restart();
    // The game state is fetched again because the restart replaces it; the reference taken above
    // must not be used past this point.
    GameData& fresh = *DataProvider::instance->gameData;
    const LevelManager& levels = *LevelManager::instance;
    ASSERT_EQ(fresh.currentPlayerLevelIndex(), 0);
    // The bar reads as value, slash, upper end of the level's range, so both parts must come from
    // the reset level and not from level index 1 with value 7.
    EXPECT_EQ(game->Find("Text_LevelValue").GetComponent<lm::Text>()->text,
              std::to_string(fresh.playerLevelValue()) + "/" +
                  std::to_string(levels.currentLevel().MaxRange));
    EXPECT_EQ(game->Find("Text_Level").GetComponent<lm::Text>()->text,
              std::to_string(levels.currentLevel().levelNo));
}

TEST_F(TutorialTest, RestartsBetweenAndDuringTheSecondTutorialResumeOnlyIt) {
    PlayTutorial1();
    ASSERT_TRUE(TutorialManager::TUT_1_COMPLETE());
    // Too little for tutorial 2, so it is still waiting when the game restarts.
    SetCoins(500);
    game->Frames(2);

    Restart();  // between the tutorials: nothing is reset, tutorial 2 waits again
    EXPECT_FALSE(tutorial().TUT_1_Inprogress);
    EXPECT_TRUE(tutorial().TUT_2_Inprogress);
    // A lower bound: coins may grow across the restart but must not be lost.
    EXPECT_GE(Coins(), 500);
    game->Seconds(1);
    EXPECT_EQ(Contents(false).size(), 1u) << "the merged monument is rebuilt from its slot";
    EXPECT_TRUE(ShownPanels().empty());

    SetCoins(1000);
    game->Frames(4);  // each of the three waits takes at least a frame
    ASSERT_EQ(ShownPanels(), std::vector<std::string>{"Tut2_Panel_0"});
    game->Tap(InPanel("Tut2_Panel_0", "Button_Next"));
    game->Frames(2);
    // Confirms that the restart below really interrupts tutorial 2 after its first step.
    ASSERT_EQ(tutorial().TUT2_PID, 1);

    Restart();  // during tutorial 2: from its first panel
    // Restart has run three frames already; these two bring the total past the four that the waits
    // are given above. The stored coins still cover the limit.
    game->Frames(2);
    EXPECT_EQ(tutorial().TUT2_PID, 0);
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Tut2_Panel_0"});
    game->Tap(InPanel("Tut2_Panel_0", "Button_Next"));
    game->Frames(2);
    game->Tap(InPanel("Tut2_Panel_1", "Button_Next"));
    game->Frames(2);
    ASSERT_TRUE(TutorialManager::TUTCompleted());
    // Read before the restart, to show afterwards that none were taken away.
    const float coins = Coins();

    Restart();  // both done: nothing reset, nothing shown
    EXPECT_FALSE(tutorial().TUT_1_Inprogress);
    EXPECT_FALSE(tutorial().TUT_2_Inprogress);
    EXPECT_TRUE(ShownPanels().empty());
    EXPECT_GE(Coins(), coins);
    EXPECT_EQ(lm::Time::timeScale(), 1);
    if (tutorial().storeButton) {
        EXPECT_TRUE(tutorial().storeButton->activeSelf());
    }
}

}  // namespace
}  // namespace landmark
