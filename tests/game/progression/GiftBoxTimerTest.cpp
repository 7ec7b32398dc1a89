// The free gift's timer in the real scene: an hour from a claim, measured against the device
// clock across restarts and returns from the background; wherever the store shows its gift
// entry (from level 3) it meters the entry's control, and from level 5 on it raises the store
// marker.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/progression/GiftBoxTimer.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/Button.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "screens/GUIManager.h"
#include "tests/support/PastTutorialsTest.h"
#include "ui/StoreChangeIcon.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

constexpr int kLevel5Index = 4;
constexpr int kLevel3Index = 2;

class GiftBoxTimerTest : public testing::PastTutorialsTest {
  protected:
    void SetUp() override {
        PastTutorialsTest::SetUp();
        game->clock().Set(*lm::DateTime::Parse("03/01/2026 12:00:00"));
    }
    // Launches again with the player at that level, the device clock moved on by `seconds`.
    void RestartAt(int levelIndex, int64_t seconds) {
        DataProvider::instance->gameData->SetCurrentPlayerLevelIndex(levelIndex);
        StoreChangeIcon::SetStoreItemStatus(false);
        game->engine().prefs().Commit();
        const lm::DateTime then = game->clock().Now().AddSeconds(seconds);
        // Launched as if played until then: no time away (its crates would take the free slots).
        game->engine().prefs().SetString("currentTime2X", then.ToString());
        game->engine().prefs().Commit();
        game->Restart();
        game->clock().Set(then);
        game->Seconds(0.5);  // the timer's start and the first tick of its worker
        ASSERT_NE(GiftBoxTimer::instance, nullptr);
    }
    GiftBoxTimer& timer() { return *GiftBoxTimer::instance; }
    lm::Button& control() { return *timer().giftBoxButton.get(); }
    std::string Countdown() { return timer().giftBoxText->text; }
    int FreeSlots() const {
        int n = 0;
        for (const auto& s : GridManager::instance->slots) n += s->item() ? 0 : 1;
        return n;
    }
    bool Marker() { return game->Find("MainMenu/Button_Store/StoreMarker").activeSelf(); }
    void Claim() {
        game->Tap("MainMenu/Button_Store");
        game->Frames(2);
        game->Tap("Store/Button_FreeGiftBox");
        game->Tap("Store/Button_Close");
        game->Frames(1);
    }
};

TEST_F(GiftBoxTimerTest, AFirstStartHasTheGiftReadyAndTheMarkerUp) {
    RestartAt(kLevel5Index, 0);
    EXPECT_TRUE(timer().giftAvailable);
    EXPECT_TRUE(control().interactable);
    EXPECT_EQ(Countdown(), "READY");
    EXPECT_TRUE(Marker());
}

TEST_F(GiftBoxTimerTest, AClaimWaitsAnHourOfDeviceClockAcrossRestarts) {
    RestartAt(kLevel5Index, 0);
    const int freeBefore = FreeSlots();
    Claim();
    EXPECT_EQ(FreeSlots(), freeBefore - 1) << "the gift crate is on the board";
    EXPECT_FALSE(timer().giftAvailable);
    EXPECT_FALSE(control().interactable);
    EXPECT_TRUE(control().gameObject()->activeSelf()) << "the control is back, waiting";
    const lm::DateTime claimedAt = game->clock().Now();
    EXPECT_EQ(lm::PlayerPrefs::GetString(GiftBoxTimer::kTargetKey),
              claimedAt.AddSeconds(3600).ToString());
    game->Seconds(1);
    EXPECT_EQ(Countdown(), "00:59:59");

    const struct {
        int64_t sinceClaim;
        bool available;
        double remaining;  // after the start's first tick
    } restarts[] = {{30 * 60, false, 30 * 60 - 1}, {61 * 60, true, -60}};
    for (const auto& r : restarts) {
        SCOPED_TRACE("restart " + std::to_string(r.sinceClaim / 60) + " min after the claim");
        game->clock().Set(claimedAt);
        RestartAt(kLevel5Index, r.sinceClaim);
        EXPECT_EQ(timer().giftAvailable, r.available);
        EXPECT_EQ(control().interactable, r.available);
        EXPECT_EQ(Marker(), r.available);
        if (!r.available) {
            EXPECT_DOUBLE_EQ(timer().remaingSeconds, r.remaining);
            EXPECT_EQ(Countdown(), "00:29:59");
        } else {
            EXPECT_EQ(Countdown(), "READY");
        }
    }
}

// The gift entry shows from level 3: the wait holds wherever it shows, so a restart or an hour
// of play below level 5 neither frees a gift early nor leaves it frozen. Only the marker waits
// for level 5 (the store button's own level).
TEST_F(GiftBoxTimerTest, FromLevelThreeAClaimWaitsItsHourAcrossRestarts) {
    RestartAt(kLevel3Index, 0);
    EXPECT_TRUE(timer().giftAvailable);
    EXPECT_TRUE(control().interactable);
    EXPECT_FALSE(Marker()) << "no marker below level 5";
    Claim();
    const lm::DateTime claimedAt = game->clock().Now();
    const std::string stored = lm::PlayerPrefs::GetString(GiftBoxTimer::kTargetKey);
    EXPECT_EQ(stored, claimedAt.AddSeconds(3600).ToString());
    game->Seconds(1);
    EXPECT_FALSE(control().interactable);
    EXPECT_EQ(Countdown(), "00:59:59") << "the countdown runs at level 3";

    game->clock().Set(claimedAt);
    RestartAt(kLevel3Index, 5 * 60);
    EXPECT_FALSE(timer().giftAvailable);
    EXPECT_FALSE(control().interactable) << "a restart frees no gift";
    EXPECT_EQ(Countdown(), "00:54:59");
    Claim();  // the disabled control claims nothing
    EXPECT_EQ(lm::PlayerPrefs::GetString(GiftBoxTimer::kTargetKey), stored);

    game->Seconds(55 * 60 + 1);
    EXPECT_TRUE(timer().giftAvailable) << "an hour of play at level 3 frees it";
    EXPECT_TRUE(control().interactable);
    EXPECT_EQ(Countdown(), "READY");
    EXPECT_FALSE(Marker());
}

// Time in the background counts as soon as the game is back, not only at the next start.
TEST_F(GiftBoxTimerTest, AReturnFromTheBackgroundRecomputesTheWait) {
    int run = 0;
    const struct {
        int levelIndex;
        int64_t away;
        bool available;
        const char* countdown;
    } cases[] = {{kLevel3Index, 30 * 60, false, "00:29:58"},
                 {kLevel5Index, 30 * 60, false, "00:29:58"},
                 {kLevel3Index, 2 * 3600, true, "READY"},
                 {kLevel5Index, 2 * 3600, true, "READY"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex) + ", away " +
                     std::to_string(c.away) + " s");
        // A game of its own: the crates of the last case's time away fill the board.
        game.reset();
        game = testing::GameHarness::PastTutorials(dir.File("run" + std::to_string(++run) + ".db"));
        game->clock().Set(*lm::DateTime::Parse("03/01/2026 12:00:00"));
        RestartAt(c.levelIndex, 0);
        Claim();
        game->Seconds(1);
        ASSERT_FALSE(timer().giftAvailable);
        game->engine().SetApplicationPaused(true);
        game->clock().Set(game->clock().Now().AddSeconds(c.away));
        game->engine().SetApplicationPaused(false);
        game->Seconds(1);
        EXPECT_EQ(timer().giftAvailable, c.available);
        EXPECT_EQ(control().interactable, c.available);
        EXPECT_EQ(Countdown(), c.countdown);
    }
}

TEST_F(GiftBoxTimerTest, AStoredEndThatIsNoDateTimeCountsAsAbsentAndIsLoggedOnce) {
    int warnings = 0;
    lm::Log::SetListener([&warnings](lm::LogLevel, std::string_view line) {
        if (line.find("next tuesday") != std::string_view::npos) ++warnings;
    });
    lm::PlayerPrefs::SetString(GiftBoxTimer::kTargetKey, "next tuesday");
    RestartAt(kLevel5Index, 0);
    EXPECT_TRUE(timer().giftAvailable);
    EXPECT_TRUE(control().interactable);
    timer().CheckTimer();
    timer().CheckTimer();
    lm::Log::SetListener({});
    // The warning line appears once however often the timer is checked.
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace landmark
