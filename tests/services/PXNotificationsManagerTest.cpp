// The five reminders in the running game: their texts built from the theme words and their
// delays from the last pause, the conditions (first tutorial, the reminder setting), and that
// the player's return, or a new start, takes them back.
#include <gtest/gtest.h>

#include "platform/headless/NotificationRecorder.h"
#include "services/PXNotificationsManager.h"
#include "support/GameHarness.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

using Call = lm::NotificationRecorder::Call;

// Starts each test from a game whose tutorials are done, on a store file of its own. The folder is
// declared before the game, so the game is destroyed first, while its store still exists.
class ReminderTest : public ::testing::Test {
  protected:
    void SetUp() override { game = testing::GameHarness::PastTutorials(dir.File("prefs.sqlite")); }
    // Asks the engine anew on each call, so that after a restart it gives the recorder of the new
    // launch; a reference kept from before would not.
    lm::NotificationRecorder& reminders() {
        return static_cast<lm::NotificationRecorder&>(*game->engine().services().notifications);
    }
    void Pause(bool paused) { game->engine().SetApplicationPaused(paused); }

    lm::test::TempDirectory dir;
    std::unique_ptr<testing::GameHarness> game;
};

TEST_F(ReminderTest, FiveRemindersWithTheirTextsTimedFromThePause) {
    // Read right before the pause with no frame in between, so the delays come out as whole
    // seconds: 900 for id 22, 43200 for id 20.
    const lm::DateTime pausedAt = game->clock().Now();
    Pause(true);
    const struct {
        int id;
        const char* title;
        const char* text;
        int64_t after;
    } expected[] = {
        {20, "Merge Your Monuments",
         "It\u2019s been a while. Those Monuments won\u2019t merge themselves!", 12 * 3600},
        {21, "Bank Full",
         "Your bank is full. Come back to spend your Coins and discover new Monuments!", 3 * 3600},
        {22, "Land Full", "Your Land is full. So many Monument Crates to open!", 15 * 60},
        {23, "Hey Tycoon!", "Your friends are getting ahead. Come back and expand your collection!",
         30 * 3600},
        {24, "Getting Bored?", "Getting bored? Come back and merge some Monuments", 60 * 3600},
    };
    // Together with the search for each id below, the count rules out a sixth reminder.
    ASSERT_EQ(reminders().Pending().size(), 5u);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const lm::LocalNotification* n = reminders().Find(e.id);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->channel, "PXDefaultChannel");
        EXPECT_EQ(n->title, e.title);
        EXPECT_EQ(n->text, e.text);
        EXPECT_EQ(n->fireTime.SecondsSince(pausedAt), e.after);
    }
    const auto& channel = reminders().Channels().at("PXDefaultChannel");
    EXPECT_EQ(channel.title, "Default");
    EXPECT_EQ(channel.description, "PXDefaultChannel");
}

// The words are changed in the running game and take effect at the next pause, because the texts
// are built when the reminders are scheduled. Each word of a phrase is cased by itself: GOLD BARS
// becomes Gold Bars, while ISLAND goes in as it is.
TEST_F(ReminderTest, ThemeWordsInCapitalsAreTitleCasedButTheLandWordIsKept) {
    PXNotificationsManager& manager = *PXNotificationsManager::Instance;
    manager.THEME_TEXT = "STATUES";
    manager.CURRENCY_TEXT = "GOLD BARS";
    manager.LAND_TEXT = "ISLAND";
    manager.BOX_TEXT = "STATUE CHESTS";
    Pause(true);
    EXPECT_EQ(reminders().Find(20)->title, "Merge Your Statues");
    EXPECT_EQ(reminders().Find(20)->text,
              "It\u2019s been a while. Those Statues won\u2019t merge themselves!");
    EXPECT_EQ(reminders().Find(21)->text,
              "Your bank is full. Come back to spend your Gold Bars and discover new Statues!");
    EXPECT_EQ(reminders().Find(22)->title, "ISLAND Full");
    EXPECT_EQ(reminders().Find(22)->text, "Your ISLAND is full. So many Statue Chests to open!");
    EXPECT_EQ(reminders().Find(24)->text, "Getting bored? Come back and merge some Statues");
}

TEST_F(ReminderTest, TwoPausesWithinAQuarterHourLeaveOnlyTheSecondSet) {
    Pause(true);
    // The second pause comes about 9 minutes after the first, before even the earliest reminder of
    // the first set, due after 15. One that had not been cancelled would therefore still be
    // pending.
    game->clock().AddSeconds(5 * 60);
    Pause(false);
    EXPECT_TRUE(reminders().Pending().empty()) << "the player is back: no reminder may call them";
    game->Seconds(1);
    game->clock().AddSeconds(4 * 60);
    const lm::DateTime second = game->clock().Now();
    // Leaves only the calls of the second pause for the check of their order.
    reminders().ClearCalls();
    Pause(true);
    ASSERT_EQ(reminders().Pending().size(), 5u);
    EXPECT_EQ(reminders().Find(22)->fireTime.SecondsSince(second), 15 * 60);
    EXPECT_EQ(reminders().Find(20)->fireTime.SecondsSince(second), 12 * 3600);
    // Cancelled in id order, then sent.
    const auto& calls = reminders().Calls();
    // The player's return had already taken the first set back, yet the pause cancels all five ids
    // again before it schedules: five and five. The count also guards the indexes below, which go
    // up to 9.
    ASSERT_EQ(calls.size(), 10u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(calls[static_cast<size_t>(i)].kind, Call::Kind::Cancel);
        EXPECT_EQ(calls[static_cast<size_t>(i)].id, 20 + i);
        EXPECT_EQ(calls[static_cast<size_t>(i + 5)].kind, Call::Kind::Schedule);
    }
}

TEST_F(ReminderTest, AStartTakesBackWhatAnEarlierRunLeftPending) {
    // The recorder is the new launch's: a start creates the channel, then cancels the five.
    game->Restart();
    // No pause happens here, so the calls can only come from the start itself.
    game->Frames(2);
    const auto& calls = reminders().Calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, Call::Kind::CreateChannel);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(calls[static_cast<size_t>(i + 1)].id, 20 + i);
}

// Uses a plain harness instead of the fixture, whose game has the tutorials behind it.
TEST(Reminders, NoneBeforeTheFirstTutorialIsComplete) {
    testing::GameHarness fresh;
    fresh.Seconds(1.5);
    fresh.engine().SetApplicationPaused(true);
    auto& recorder =
        static_cast<lm::NotificationRecorder&>(*fresh.engine().services().notifications);
    EXPECT_TRUE(recorder.Pending().empty());
    // An empty pending list could also mean that reminders were scheduled and then cancelled; the
    // list of calls rules that out. Cancels and the channel are allowed.
    for (const auto& call : recorder.Calls()) EXPECT_NE(call.kind, Call::Kind::Schedule);
}

}  // namespace
}  // namespace landmark
