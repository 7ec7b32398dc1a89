// The achievements in the real scene: counters and their start values, the live tier of each
// set, the banner and the badge, the rows of the achievements screen and their claims.
#include <gtest/gtest.h>

#include <string>

#include "game/board/CurrencyShortHand.h"
#include "game/board/GridManager.h"
#include "game/board/UnitManager.h"
#include "game/progression/AchievementsManager.h"
#include "game/progression/Script_AchievementUnlocked.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "screens/GUIManager.h"
#include "tests/support/PastTutorialsTest.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

// Row ids of the shipped records: set k, tier t has the id 10 k + t + 1.
constexpr const char* kBuyRow = "Row_21";        // "BEGINNER SPENDER": buy 50
constexpr const char* kOpenCrateRow = "Row_51";  // "UNWRAPPING BEGINNER": open 300

class AchievementsTest : public testing::PastTutorialsTest {
  protected:
    void SetUp() override {
        PastTutorialsTest::SetUp();
        manager = AchievementsManager::instance;
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->achievementSets.size(), 7u);
        data = DataProvider::instance->gameData;
        game->analytics().TakeNewEvents();
    }
    void SetCounter(AchievementType type, int value) {
        lm::PlayerPrefs::SetInt(AchievementsManager::CounterKey(type), value);
    }
    // From level 2 on the achievements button and its badge are shown.
    void ReachLevelTwo() {
        data->SetCurrentPlayerLevelIndex(1);
        manager->CaterAchivementsButton();
    }
    ScreenName Top() const { return GUIManager::Instance->CURRENTSCREENNAME(); }
    lm::GameObject& Button() { return game->Find("Button_Achievements"); }
    std::string BadgeText() {
        return game->Find("Button_Achievements/Badge/Text_Count").GetComponent<lm::Text>()->text;
    }
    bool BadgeShown() { return Button().FindChild("Badge")->activeInHierarchy(); }
    std::string BannerName() {
        return GUIManager::Instance->CURRENTPANEL()
            ->GetComponent<Script_AchievementUnlocked>()
            ->text_label_achievementName->text;
    }
    std::vector<std::string> Reported() {
        std::vector<std::string> names;
        for (const auto& e : game->analytics().TakeNewEvents())
            if (e.name == "Achievements" && e.parameters.count("AchivementReported"))
                names.push_back(e.parameters.at("AchivementReported"));
        return names;
    }
    // The rows as the achievements control shows them.
    lm::GameObject& OpenScreen() {
        game->Tap(Button());
        game->Frames(1);
        EXPECT_EQ(Top(), ScreenName::Achievements);
        return game->Find("Achievements");
    }
    lm::GameObject& Row(const std::string& name) { return game->Find("Achievements/" + name); }
    std::string TextIn(lm::GameObject& row, const char* name) {
        return row.FindDescendant(name)->GetComponent<lm::Text>()->text;
    }
    std::string SpriteOf(lm::GameObject& row, const char* name) {
        return row.FindDescendant(name)->GetComponent<lm::Image>()->sprite;
    }

    AchievementsManager* manager = nullptr;
    GameData* data = nullptr;
};

TEST_F(AchievementsTest, AFreshGameCountsFromItsStartValuesWithTheButtonHiddenAtLevelOne) {
    const std::pair<AchievementType, int> starts[] = {
        {AchievementType::UNLOCK, 1},     {AchievementType::REACH, 1},
        {AchievementType::BUY, 0},        {AchievementType::MERGE, 0},
        {AchievementType::TAP, 0},        {AchievementType::OPENCRATE, 0},
        {AchievementType::OPENMYSTERY, 0}};
    for (const auto& [type, start] : starts) {
        SCOPED_TRACE(AchievementsManager::TypeName(type));
        EXPECT_EQ(AchievementsManager::Counter(type), start);
        // The start value is written at the first read (the first check at start reads all).
        EXPECT_EQ(lm::PlayerPrefs::GetInt(AchievementsManager::CounterKey(type), -1), start);
        lm::PlayerPrefs::DeleteKey(AchievementsManager::CounterKey(type));
        EXPECT_EQ(AchievementsManager::Counter(type), start);
        EXPECT_TRUE(lm::PlayerPrefs::HasKey(AchievementsManager::CounterKey(type)));
    }
    // A kind outside the seven counts and measures nothing.
    manager->IncrementAchievementEvent(static_cast<AchievementType>(7));
    EXPECT_EQ(AchievementsManager::Counter(static_cast<AchievementType>(7)), 0);

    EXPECT_FALSE(Button().activeSelf());
    manager->IncrementAchievementEvent(AchievementType::MERGE);
    EXPECT_FALSE(Button().activeSelf()) << "still level 1";
    ReachLevelTwo();
    EXPECT_TRUE(Button().activeSelf());
    EXPECT_FALSE(BadgeShown());
}

// Two sets reach their goal in one check: both are reported, the badge counts two and the one
// banner names the set visited last (visiting order 2, 3, 5, 6, 1, 4, 0: BUY before OPENCRATE).
TEST_F(AchievementsTest, TwoGoalsReachedInOneCheckAreBothReportedUnderOneBanner) {
    ReachLevelTwo();
    SetCounter(AchievementType::BUY, 50);
    SetCounter(AchievementType::OPENCRATE, 299);
    manager->IncrementAchievementEvent(AchievementType::OPENCRATE);
    game->Frames(1);
    EXPECT_EQ(Top(), ScreenName::AchievementUnlocked);
    EXPECT_EQ(GUIManager::Instance->navPanel.size(), 2u) << "one banner, not two";
    EXPECT_EQ(BannerName(), "UNWRAPPING BEGINNER");
    EXPECT_EQ(Reported(), (std::vector<std::string>{"BEGINNER SPENDER", "UNWRAPPING BEGINNER"}));
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(BadgeText(), "2");

    // The banner goes by itself after 1.8 s; the badge keeps counting until the claims.
    game->Seconds(1.7);
    EXPECT_EQ(Top(), ScreenName::AchievementUnlocked);
    game->Seconds(0.2);
    EXPECT_EQ(Top(), ScreenName::MainMenu);
    manager->IncrementAchievementEvent(AchievementType::TAP);
    EXPECT_EQ(Top(), ScreenName::MainMenu);
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(BadgeText(), "2");
}

// A banner that another screen covers goes once it is on top again, instead of staying.
TEST_F(AchievementsTest, ACoveredBannerGoesWhenItIsOnTopAgain) {
    ReachLevelTwo();
    SetCounter(AchievementType::MERGE, 1199);
    manager->IncrementAchievementEvent(AchievementType::MERGE);
    ASSERT_EQ(Top(), ScreenName::AchievementUnlocked);
    GUIManager::Instance->OpenScreenExplicitly(ScreenName::Settings);
    game->Seconds(2.5);
    EXPECT_EQ(Top(), ScreenName::Settings);
    GUIManager::Instance->Back();
    game->Frames(2);
    EXPECT_EQ(Top(), ScreenName::MainMenu);
}

TEST_F(AchievementsTest, TheBannerIsShownOncePerAchievementAlsoAcrossRestarts) {
    ReachLevelTwo();
    SetCounter(AchievementType::BUY, 49);
    manager->IncrementAchievementEvent(AchievementType::BUY);
    EXPECT_EQ(Reported(), std::vector<std::string>{"BEGINNER SPENDER"});
    EXPECT_EQ(lm::PlayerPrefs::GetInt("isAchievementBuy1Reported"), 1);
    game->Seconds(2);
    game->Frames(1);  // committed

    game->Restart();
    game->Seconds(1);
    manager = AchievementsManager::instance;
    manager->IncrementAchievementEvent(AchievementType::BUY);
    game->Frames(1);
    EXPECT_EQ(Top(), ScreenName::MainMenu);
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(BadgeText(), "1") << "waiting for its claim";
}

// Progress label and bar: the goal on both sides past it, a sliver at 0.
TEST_F(AchievementsTest, TheProgressShowsTheGoalPastItAndASliverAtZero) {
    ReachLevelTwo();
    struct Case {
        int counter;
        const char* label;
        float fill;
    };
    const Case cases[] = {{0, "0 / 300", 0.1f / 300},
                          {1, "1 / 300", 1.0f / 300},
                          {150, "150 / 300", 0.5f},
                          {300, "300 / 300", 1},
                          {320, "300 / 300", 320.0f / 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        SetCounter(AchievementType::OPENCRATE, c.counter);
        manager->AchivementsManagerWorker();
        lm::GameObject& row = Row(kOpenCrateRow);
        EXPECT_EQ(TextIn(row, "Text_Label_Progress"), c.label);
        const float fill =
            row.FindDescendant("Image_ProgressFg")->GetComponent<lm::Image>()->fillAmount;
        EXPECT_FLOAT_EQ(fill, c.fill);
        EXPECT_EQ(SpriteOf(row, "Button_Reward"),
                  c.counter >= 300 ? manager->rewardClaim : manager->rewardNotAvailble);
    }
}

// A claim pays what the row showed when it was built, although the board earns more since.
TEST_F(AchievementsTest, AClaimPaysTheAmountShownAndMovesTheSetOn) {
    ReachLevelTwo();
    for (int n = 1; n <= 3; ++n)
        UnitManager::instance->SpawnUnit(GridManager::instance->GetRandomFreeSlot(), 4);
    game->Frames(1);
    SetCounter(AchievementType::BUY, 49);
    manager->IncrementAchievementEvent(AchievementType::BUY);
    game->Seconds(2);  // the banner goes
    OpenScreen();
    const float perSec = GridManager::instance->CoinsPerSec();
    ASSERT_GT(perSec, 0);
    const float shownReward = perSec * manager->achievementSets[2].ACHIEVEMENTS[0].REWARD;
    lm::GameObject& row = Row(kBuyRow);
    EXPECT_EQ(TextIn(row, "Text_Reward"), CurrencyShortHand::ToShortHandString(shownReward));
    EXPECT_EQ(SpriteOf(row, "Image_AchivementRibbon"), manager->ribbonDefault);

    // The board earns more; the row still pays what it shows.
    UnitManager::instance->SpawnUnit(GridManager::instance->GetRandomFreeSlot(), 9);
    game->Frames(1);
    ASSERT_GT(GridManager::instance->CoinsPerSec(), perSec);
    // Pressed between two frames, so no item pays meanwhile.
    const float before = data->playerCoins();
    game->audio().TakePlayed();
    row.FindDescendant("Button_Reward")->GetComponent<lm::Button>()->Press();
    EXPECT_FLOAT_EQ(data->playerCoins(), before + shownReward);
    game->Frames(1);
    EXPECT_EQ(lm::PlayerPrefs::GetInt("isAchievementBuy1Achieved"), 1);
    EXPECT_EQ(game->audio().TakePlayed().size(), 1u) << "the coins-received sound";

    // The set's next tier, one star earned; not reached, its claim pays nothing.
    lm::GameObject& next = Row("Row_22");
    EXPECT_EQ(SpriteOf(next, "Image_AchivementRibbon"), manager->ribbon1Star);
    EXPECT_EQ(SpriteOf(next, "Star1"), manager->starGold);
    EXPECT_EQ(SpriteOf(next, "Star2"), manager->starGrey);
    EXPECT_EQ(TextIn(next, "Text_AchievementName"), "EXPERT INVESTER");
    EXPECT_EQ(TextIn(next, "Text_Label_Progress"), "50 / 500");
    const float after = data->playerCoins();
    next.FindDescendant("Button_Reward")->GetComponent<lm::Button>()->Press();
    EXPECT_FLOAT_EQ(data->playerCoins(), after);
    EXPECT_FALSE(BadgeShown());
}

TEST_F(AchievementsTest, ACompleteSetShowsThreeGoldStarsAndCannotBeClaimedAgain) {
    ReachLevelTwo();
    SetCounter(AchievementType::REACH, 35);
    for (const char* flag : {"isAchievementReach1Achieved", "isAchievementReach2Achieved",
                             "isAchievementReach3Achieved"})
        lm::PlayerPrefs::SetInt(flag, 1);
    OpenScreen();
    lm::GameObject& row = Row("Row_13");  // the third tier names the complete set
    EXPECT_EQ(TextIn(row, "Text_AchievementName"), "MERGE SCIENTIST");
    EXPECT_EQ(SpriteOf(row, "Image_AchivementRibbon"), manager->ribbon3Star);
    for (const char* star : {"Star1", "Star2", "Star3"})
        EXPECT_EQ(SpriteOf(row, star), manager->starGold) << star;
    lm::GameObject* reward = row.FindDescendant("Button_Reward");
    EXPECT_EQ(SpriteOf(row, "Button_Reward"), manager->achievementSetComplete);
    for (size_t c = 0; c < reward->childCount(); ++c) EXPECT_FALSE(reward->child(c)->activeSelf());
    const float before = data->playerCoins();
    game->audio().TakePlayed();
    reward->GetComponent<lm::Button>()->Press();
    EXPECT_FLOAT_EQ(data->playerCoins(), before);
    EXPECT_TRUE(game->audio().TakePlayed().empty()) << "no claim action at all";
    EXPECT_FALSE(BadgeShown());
}

}  // namespace
}  // namespace landmark
