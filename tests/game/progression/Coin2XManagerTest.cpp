// The coin boosts and the time away in the real scene, on a store file: what a return after
// time away drops and pays, the double-coins control's banking rule, the four-fold boost over a
// running double boost, and the welcome-back reward paid exactly once, also across a kill.
// Videos are answered by the test (a listener in place of the services).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/board/Box.h"
#include "game/board/CurrencyShortHand.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/progression/Coin2XManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "scene/GameScene.h"
#include "screens/GUIManager.h"
#include "screens/Screen.h"
#include "sim/BoardPreset.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDirectory.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

// Checks the time-away and boost rules through the running game: a test writes times into the
// preferences, launches with a chosen device clock, and reads back crates, screens, stored keys
// and coins. Fresh builds the save and passes to Relaunch, which commits, restarts, sets the
// clock, registers a video answer and runs one frame. The state carried from launch to launch is
// the store file and the clock; scene objects are looked up again through their instances. Since
// Relaunch makes videos unavailable, a test that wants another answer calls AnswerVideos after its
// last launch.
const lm::DateTime kLeft = *lm::DateTime::Parse("03/01/2026 12:00:00");

class Coin2XManagerTest : public ::testing::Test {
  protected:
    // Completes and NotAvailable call back inside the request itself. Held calls neither callback
    // and keeps the first, so the test chooses when the video ends.
    enum class Video { Completes, NotAvailable, Held };

    void SetUp() override {
        // A directory of its own: runs of this test in other build trees use the same names.
        store_ = dir_.File("boost.db");
        Fresh();
    }
    void TearDown() override {
        // Members are destroyed in reverse order of declaration, so dir_ would go before game.
        // Resetting here ends the game while its directory still exists.
        game.reset();
        std::remove(store_.c_str());
    }

    // A new save: both tutorials done, two paying items on a board of twelve slots (ten free
    // for crates), the last heartbeat at kLeft; launched `away` seconds after it.
    void Fresh(int64_t away = 0, bool tutorial2 = true) {
        game.reset();
        // Some tests call Fresh once per case, so the old file has to go or the keys of the
        // previous case would leak into the next.
        std::remove(store_.c_str());
        game = testing::GameHarness::PastTutorials(store_);
        // -1 leaves a slot empty. The two items keep CoinsPerSec above zero, without which there
        // would be no reward to measure.
        std::vector<int> board(12, -1);
        board[0] = 5;
        board[1] = 7;
        lm::PreferenceStore& prefs = game->engine().prefs();
        BoardPreset::Write(prefs, *GameScene::Assets(), board, 5);
        if (!tutorial2) prefs.DeleteKey("TUT_2_COMPLETE");
        prefs.SetString(Coin2XManager::kTargetTimeKey, "");
        prefs.DeleteKey(Coin2XManager::kTargetTimeKey);
        // Time away is the launch clock minus this value, so with `away` at 99 the game sees 99
        // seconds.
        prefs.SetString(Coin2XManager::kCurrentTimeKey, kLeft.ToString());
        Relaunch(kLeft.AddSeconds(away));
    }
    // Kills the game and launches it again with the device clock at `at`; one frame runs.
    void Relaunch(lm::DateTime at) {
        // Restart ends the game as a kill does, so values the test has just written must be made
        // durable first.
        game->engine().prefs().Commit();
        game->Restart();
        // Set before the first frame runs, so that frame already sees the new time.
        game->clock().Set(at);
        // The restart brings a new manager without the test's listener, so the answer is
        // registered again on each launch.
        AnswerVideos(Video::NotAvailable);
        game->Frames(1);
    }
    // Counts from the present device clock, so Restart(0) is a kill and launch at the same moment.
    void Restart(int64_t away) { Relaunch(game->clock().Now().AddSeconds(away)); }
    // The application goes to the background and comes back `away` seconds later.
    void PauseFor(int64_t away) {
        game->engine().SetApplicationPaused(true);
        // The clock moves between the two calls, so the gap is there to be measured when the game
        // resumes.
        game->clock().Set(game->clock().Now().AddSeconds(away));
        game->engine().SetApplicationPaused(false);
        game->Frames(1);
    }

    // Every video the boosts ask for gets this answer; a held one waits in `held`.
    void AnswerVideos(Video answer) {
        Coin2XManager* boost = game->scene().FindObjectOfType<Coin2XManager>(true);
        ASSERT_NE(boost, nullptr);
        // Without this a second call would leave two listeners, and one request would be counted
        // and answered twice.
        boost->onRewardedVideoRequested.RemoveAllListeners();
        // The answer is captured by value because the listener outlives this call.
        boost->onRewardedVideoRequested.AddListener(
            [this, answer](Coin2XManager::VideoAction completed,
                           Coin2XManager::VideoAction notAvailable) {
                ++videos;
                if (answer == Video::Completes) completed();
                if (answer == Video::NotAvailable) notAvailable();
                if (answer == Video::Held) held = completed;
            });
    }

    Coin2XManager& boost() { return *Coin2XManager::instance; }
    GameData& data() { return *DataProvider::instance->gameData; }
    int Crates() const {
        int n = 0;
        for (const auto& s : GridManager::instance->slots)
            if (lm::GameObject* c = s->item(); c && c->GetComponent<Box>()) ++n;
        return n;
    }
    ScreenName Top() const {
        const lm::GameObject* top = GUIManager::Instance->CURRENTPANEL();
        // With no panel open the main menu is what the player sees, so it stands in for an empty
        // stack.
        return top ? top->GetComponent<Pexlund::UI::Screen>()->screenName : ScreenName::MainMenu;
    }
    // Searches the whole stack rather than its top, so the screen is also found while another
    // panel covers it.
    bool WelcomeBackOpen() const {
        for (const auto& h : GUIManager::Instance->navPanel)
            if (const lm::GameObject* o = h.get();
                o && o->GetComponent<Pexlund::UI::Screen>()->screenName == ScreenName::WelcomeBack)
                return true;
        return false;
    }
    std::string Text(const std::string& path) {
        return game->Find(path).GetComponent<lm::Text>()->text;
    }
    bool HasTarget() { return lm::PlayerPrefs::HasKey(Coin2XManager::kTargetTimeKey); }
    double BankedSeconds() {
        const auto end =
            lm::DateTime::Parse(lm::PlayerPrefs::GetString(Coin2XManager::kTargetTimeKey));
        // A stored end that does not parse gives -1; otherwise the result is the end minus the
        // device clock, negative once the end has passed by a second or more.
        return end ? static_cast<double>(end->SecondsSince(game->clock().Now())) : -1;
    }
    // Opens the double-coins screen by the main screen's control and asks for the video.
    void WatchForDoubleCoins() {
        game->Tap("MainMenu/Button_DoubleCoins");
        ASSERT_EQ(Top(), ScreenName::DoubleCoin);
        game->Tap("DoubleCoin/Button_Watch");
    }

    std::unique_ptr<testing::GameHarness> game;
    lm::test::TempDirectory dir_;
    std::string store_;
    int videos = 0;
    // The completion callback of a held request, kept so that a test can call it late and more
    // than once.
    Coin2XManager::VideoAction held;
};

TEST_F(Coin2XManagerTest, TimeAwayDropsCratesAndOffersEarningsPastOneHundredSeconds) {
    // At one crate per 10 s, 99 s gives 9 and 100 s gives 10. The reward needs more than 100 s, so
    // 101 is the first case paid. Five hours would be 1800 crates, cut to the ten free slots, and
    // pays 10800 s.
    const struct {
        int64_t away;
        int crates;  // the spawn interval is 10 s; ten slots are free
        bool offered;
        double paidSeconds;
    } cases[] = {{99, 9, false, 0},
                 {100, 10, false, 0},
                 {101, 10, true, 101},
                 {5 * 3600, 10, true, 3 * 3600}};  // paid for three hours, crates for all five
    for (const auto& c : cases) {
        SCOPED_TRACE("away " + std::to_string(c.away) + " s");
        Fresh(c.away);
        game->Seconds(0.4);
        const double perSec = GridManager::instance->CoinsPerSec();
        ASSERT_GT(perSec, 0);
        EXPECT_EQ(Crates(), c.crates);
        EXPECT_EQ(WelcomeBackOpen(), c.offered);
        if (!c.offered) continue;
        const float reward = static_cast<float>(c.paidSeconds * perSec);
        EXPECT_FLOAT_EQ(Coin2XManager::PendingReward(), reward);
        EXPECT_EQ(Text("WelcomeBack/Text_Reward"), CurrencyShortHand::ToShortHandString(reward));
        EXPECT_EQ(Text("WelcomeBack/Text_DoubleReward"),
                  CurrencyShortHand::ToShortHandString(reward + reward));
    }
}

TEST_F(Coin2XManagerTest, ReturnsBeforeTheSecondTutorialDropCratesButPayNothing) {
    Fresh(3600, /*tutorial2=*/false);
    game->Seconds(0.4);
    EXPECT_EQ(Crates(), 10);
    EXPECT_FALSE(WelcomeBackOpen());
    // The key must be absent as well as the screen, or a later start could offer a stored amount.
    EXPECT_FALSE(lm::PlayerPrefs::HasKey(Coin2XManager::kPendingRewardKey));
}

TEST_F(Coin2XManagerTest, AClockSetBackPaysAndDropsNothingAndTheHeartbeatTakesTheNewTime) {
    Fresh(-2 * 3600);
    // Long enough for the heartbeat to write again; the stored time must then be the earlier
    // device time and no longer kLeft.
    game->Seconds(1.2);
    EXPECT_EQ(Crates(), 0);
    EXPECT_FALSE(WelcomeBackOpen());
    EXPECT_EQ(lm::PlayerPrefs::GetString(Coin2XManager::kCurrentTimeKey),
              game->clock().Now().ToString());
}

TEST_F(Coin2XManagerTest, AStoredTimeThatDoesNotParseCountsAsAbsentAndIsLoggedOnce) {
    int warnings = 0;
    lm::Log::SetListener([&](lm::LogLevel level, std::string_view line) {
        // Only warnings that name the heartbeat's key are counted, so one about the unreadable
        // boost end does not disturb the total.
        if (level == lm::LogLevel::Warning && line.find("currentTime2X") != std::string::npos)
            ++warnings;
    });
    game->engine().prefs().SetString(Coin2XManager::kCurrentTimeKey, "2026.03.01 12:00");
    game->engine().prefs().SetString(Coin2XManager::kTargetTimeKey, "soon");
    game->engine().prefs().Commit();
    Restart(0);
    // A pause and return goes through the time-away check a second time, which must not repeat the
    // warning.
    PauseFor(0);
    // The listener refers to the local counter, so it is removed before that goes out of scope.
    lm::Log::SetListener(nullptr);
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(WelcomeBackOpen()) << "no known last time: no time away";
    EXPECT_FALSE(HasTarget()) << "an unreadable boost end is no boost";
    EXPECT_EQ(data().playerCoinsMultiplier(), 1);
}

TEST_F(Coin2XManagerTest, DoubleCoinsBanksAnHourPerVideoUpToAboutSevenHours) {
    AnswerVideos(Video::Completes);
    WatchForDoubleCoins();
    EXPECT_EQ(videos, 1);
    EXPECT_DOUBLE_EQ(BankedSeconds(), 3600);
    EXPECT_EQ(data().playerCoinsMultiplier(), 2);

    // The limit is tested on what is banked before the video: 6:30 h asks for none and stays,
    // while 5:59 h still asks and grows by an hour to 6:59 h.
    const struct {
        int64_t banked;
        bool asks;
        double after;
    } cases[] = {{6 * 3600 + 30 * 60, false, 6 * 3600 + 30 * 60},
                 {5 * 3600 + 59 * 60, true, 6 * 3600 + 59 * 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE("banked " + std::to_string(c.banked) + " s");
        game->engine().prefs().SetString(Coin2XManager::kTargetTimeKey,
                                         game->clock().Now().AddSeconds(c.banked).ToString());
        // Relaunches at the same clock time so that the manager starts from the end just written.
        Restart(0);
        AnswerVideos(Video::Completes);
        videos = 0;
        GUIManager::Instance->OpenScreenExplicitly(ScreenName::DoubleCoin);
        game->Tap("DoubleCoin/Button_Watch");
        EXPECT_EQ(videos, c.asks ? 1 : 0);
        EXPECT_DOUBLE_EQ(BankedSeconds(), c.after);
        EXPECT_EQ(Top(), ScreenName::DoubleCoin) << "no message either way";
    }
}

TEST_F(Coin2XManagerTest, NoVideoShowsTheMessageAndChangesNothing) {
    // No answer is set here: the launch in SetUp already registered NotAvailable.
    WatchForDoubleCoins();
    EXPECT_EQ(Top(), ScreenName::MessagePanel);
    EXPECT_EQ(Text("MessagePanel/Panel/Ribbon/Text_Title"), "VIDEO NOT AVAILABLE");
    EXPECT_FALSE(HasTarget());
    EXPECT_EQ(data().playerCoinsMultiplier(), 1);
}

TEST_F(Coin2XManagerTest, ABoostThatEndedWhileClosedIsGoneOnReturn) {
    AnswerVideos(Video::Completes);
    WatchForDoubleCoins();
    game->Seconds(2);
    EXPECT_EQ(Text("MainMenu/Text_Timer2x"), "00:59:59");
    EXPECT_TRUE(game->Find("MainMenu/Cash2X").activeSelf());
    // One hour was banked, so after two hours away the end passed while the game was closed.
    Restart(2 * 3600);
    game->Seconds(1.1);
    EXPECT_EQ(data().playerCoinsMultiplier(), 1);
    EXPECT_FALSE(HasTarget());
    EXPECT_FALSE(game->Find("MainMenu/Cash2X").activeSelf());
}

TEST_F(Coin2XManagerTest, FourFoldCoinsHoldTheDoubleCountdownThenHandBackToIt) {
    AnswerVideos(Video::Completes);
    WatchForDoubleCoins();
    game->Seconds(1);
    const double doubleLeft = boost().remainingSeconds;
    const double fourFold = boost().coins4xTime;
    boost().EnableCoin4xOverride();
    game->Seconds(1.5);
    EXPECT_EQ(data().playerCoinsMultiplier(), 4);
    EXPECT_TRUE(game->Find("MainMenu/Cash4X").activeSelf());
    EXPECT_FALSE(game->Find("MainMenu/Cash2X").activeSelf());
    // With the 1.5 s already run this stops 1.5 s before the four-fold boost ends. The 4 s that
    // follow reach 2.5 s past it, enough for the double countdown to move again.
    game->Seconds(fourFold - 3);
    EXPECT_EQ(data().playerCoinsMultiplier(), 4);
    EXPECT_DOUBLE_EQ(boost().remainingSeconds, doubleLeft) << "held while four-fold runs";
    game->Seconds(4);
    EXPECT_FALSE(boost().coin4xOverride);
    EXPECT_EQ(data().playerCoinsMultiplier(), 2);
    EXPECT_LT(boost().remainingSeconds, doubleLeft);
    EXPECT_FALSE(game->Find("MainMenu/Cash4X").activeSelf());
    // A second video for the double boost while nothing else runs adds to the end stored.
    const double banked = BankedSeconds();
    GUIManager::Instance->OpenScreenExplicitly(ScreenName::DoubleCoin);
    game->Tap("DoubleCoin/Button_Watch");
    EXPECT_DOUBLE_EQ(BankedSeconds(), banked + 3600);
}

TEST_F(Coin2XManagerTest, TheWelcomeBackRewardIsPaidExactlyOnce) {
    const struct {
        const char* name;
        const char* control;
        Video video;
        float times;
    } cases[] = {{"collect", "WelcomeBack/Button_Cancel", Video::NotAvailable, 1},
                 {"close", "WelcomeBack/Button_Close", Video::NotAvailable, 1},
                 {"double", "WelcomeBack/Button_Confirm", Video::Completes, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(3600);
        game->Seconds(0.2);
        ASSERT_TRUE(WelcomeBackOpen());
        // Read before the tap, because answering the offer deletes the stored amount.
        const float reward = Coin2XManager::PendingReward();
        const float before = data().playerCoins();
        AnswerVideos(c.video);
        game->Tap(c.control);
        EXPECT_FLOAT_EQ(data().playerCoins(), before + c.times * reward);
        EXPECT_FALSE(WelcomeBackOpen());
        EXPECT_FALSE(lm::PlayerPrefs::HasKey(Coin2XManager::kPendingRewardKey));
        // Ten seconds away is below the 100 s limit, so an offer seen now could only be the old
        // one.
        Restart(10);
        game->Seconds(0.2);
        EXPECT_FALSE(WelcomeBackOpen()) << "answered: never offered again";
    }
}

TEST_F(Coin2XManagerTest, ALateVideoAfterTheRewardWasCollectedPaysNothing) {
    Fresh(3600);
    game->Seconds(0.2);
    const float reward = Coin2XManager::PendingReward();
    const float before = data().playerCoins();
    AnswerVideos(Video::Held);
    game->Tap("WelcomeBack/Button_Confirm");
    // The callback must have been captured, since it is called below.
    ASSERT_TRUE(held);
    EXPECT_TRUE(WelcomeBackOpen()) << "the screen waits for the video";
    // The screen stack is restarted (a reload of the screens) and the reward collected meanwhile.
    GUIManager::Instance->StartGUI();
    game->Frames(1);
    GUIManager::Instance->OpenScreenExplicitly(ScreenName::WelcomeBack);
    game->Tap("WelcomeBack/Button_Cancel");
    held();
    // Called twice so that neither a late completion nor a repeated one adds to the single reward
    // already collected.
    held();
    EXPECT_FLOAT_EQ(data().playerCoins(), before + reward);
}

TEST_F(Coin2XManagerTest, AKillWhileTheOfferIsOpenOffersItAgainAtTheNextStart) {
    Fresh(3600);
    game->Seconds(0.2);
    const float reward = Coin2XManager::PendingReward();
    ASSERT_GT(reward, 0);
    game->Seconds(5);  // the heartbeat goes on under the open screen
    Restart(20);       // killed, launched 20 s later: too short to earn anything by itself
    game->Seconds(0.2);
    ASSERT_TRUE(WelcomeBackOpen());
    // The amount must equal the first offer exactly as stored: the 5 s of play and 20 s away add
    // nothing to it.
    EXPECT_FLOAT_EQ(Coin2XManager::PendingReward(), reward);
    const float before = data().playerCoins();
    game->Tap("WelcomeBack/Button_Cancel");
    EXPECT_FLOAT_EQ(data().playerCoins(), before + reward);

    // Away long enough again while an offer is open: the two are offered together.
    Fresh(3600);
    game->Seconds(0.2);
    const float first = Coin2XManager::PendingReward();
    Restart(3600);
    const double perSec = GridManager::instance->CoinsPerSec();
    game->Seconds(0.2);
    // The first offer is itself about an hour's earnings, so the tolerance is worth roughly 3.6 s,
    // room for the short stretches of play around the restart.
    EXPECT_NEAR(Coin2XManager::PendingReward(), first + 3600 * perSec, 1e-3 * first);
}

TEST_F(Coin2XManagerTest, AReturnFromTheBackgroundIsATimeAwayLikeARestart) {
    game->Seconds(2);
    PauseFor(600);
    const double perSec = GridManager::instance->CoinsPerSec();
    game->Seconds(0.4);
    // 600 s would drop 60 crates; the ten free slots set the limit.
    EXPECT_EQ(Crates(), 10);
    ASSERT_TRUE(WelcomeBackOpen());
    // The tolerance is worth 0.06 s of earnings, so a time away counted even one second off would
    // fail.
    EXPECT_NEAR(Coin2XManager::PendingReward(), 600 * perSec, 1e-4 * 600 * perSec);
}

}  // namespace
}  // namespace landmark
