// The desktop notifications against a private D-Bus session with a notification service of the
// test's own (notification_server.py): a due reminder is shown through the service and taken
// off again when cancelled; the schedule file carries the pending ones over a restart, which
// drops those that fell due meanwhile; a missing service is one warning line; a service that
// does not answer never holds the game's thread.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/notify/LibnotifyNotifications.h"
#include "platform/posix/DirectoryDataFiles.h"
#include "support/TempDirectory.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the server
// process inherits the bus address set below.
extern char** environ;

namespace lm {
namespace {

using namespace std::chrono_literals;
using Kind = LibnotifyNotifications::Outcome::Kind;

// One private session bus for the whole test program: GLib keeps its first bus connection.
class PrivateBus : public ::testing::Environment {
  public:
    void SetUp() override {
        // With --fork the launched process ends once the daemon runs in the background, so pclose
        // returns while the bus lives on. The address and then the process id arrive on standard
        // output, one line each.
        FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        ASSERT_NE(out, nullptr);
        char address[512] = {}, pid[64] = {};
        const bool read =
            std::fgets(address, sizeof address, out) && std::fgets(pid, sizeof pid, out);
        // The pipe is closed before the assertion, since a failing ASSERT leaves the function at
        // once.
        pclose(out);
        ASSERT_TRUE(read) << "dbus-daemon did not start";
        // fgets keeps the line break, which would otherwise become part of the address.
        std::string a(address);
        while (!a.empty() && (a.back() == '\n' || a.back() == '\r')) a.pop_back();
        // Set before the first test runs, so both GLib's one connection and every spawned server
        // meet on this bus.
        setenv("DBUS_SESSION_BUS_ADDRESS", a.c_str(), 1);
        pid_ = std::atoi(pid);
    }
    void TearDown() override {
        // The check matters: kill with a process id of 0 would signal the test program's own
        // process group.
        if (pid_ > 0) kill(pid_, SIGTERM);
    }

  private:
    pid_t pid_ = 0;
};
// Registered during static initialisation, before the tests are run; googletest takes ownership of
// the object and deletes it.
const auto* const kBus = ::testing::AddGlobalTestEnvironment(new PrivateBus);

// The test's notification service: its calls, one JSON line each, in a file.
class Server {
  public:
    // Starts the script with its call log as first argument and returns once the log holds the
    // "ready" line, or with a failed expectation after five seconds. A test can therefore schedule
    // right after construction.
    Server(const std::string& log, std::vector<std::string> extra = {}) : log_(log) {
        std::vector<std::string> args = {"/usr/bin/python3", LM_NOTIFICATION_SERVER, log};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change or go away before the
        // spawn; the null pointer ends the list as posix_spawn requires.
        for (std::string& s : args) argv.push_back(s.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        EXPECT_TRUE(WaitFor("\"ready\"")) << "the notification server did not start";
    }
    // Waiting for the process after the signal means it has really ended when the destructor
    // returns, so a server created next does not overlap with it.
    ~Server() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // Reads the whole log anew on each call; a file that does not exist yet gives an empty string.
    std::string Calls() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Looks every 20 ms for the text anywhere in the log, earlier calls included. A test that
    // needs to tell two servers apart gives each its own log file.
    bool WaitFor(const std::string& text, std::chrono::milliseconds limit = 5000ms) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (Calls().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

  private:
    std::string log_;
    pid_t pid_ = 0;
};

// Opens the notifications on a temporary directory with a clock the test moves by hand: the time
// is base plus offset, so hours pass by assigning a number.
class LibnotifyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lock is needed because lines can be logged by the worker while the test's thread
        // counts them.
        Log::SetListener([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex);
            lines.emplace_back(level, std::string(text));
        });
    }
    // The listener captures the fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { Log::SetListener(nullptr); }

    std::unique_ptr<LibnotifyNotifications> Open(double exitWait = 2.0) {
        LibnotifyNotifications::Options o;
        o.files = std::make_shared<DirectoryDataFiles>(dir.Path());
        // Reads the offset at each call, so an assignment in the test takes effect at the next
        // check, at most about 20 ms later with the interval below.
        o.now = [this] { return base.AddSeconds(offset.load()); };
        o.checkSeconds = 0.02;
        o.exitWaitSeconds = exitWait;
        return std::make_unique<LibnotifyNotifications>(std::move(o));
    }
    // The due time counts from base, not from the moved clock: after offset is set to 3 hours, a
    // reminder of 15 minutes is already overdue.
    LocalNotification Reminder(int id, const char* title, int64_t after) const {
        return {id, "PXDefaultChannel", title, "Your Land is full.", base.AddSeconds(after)};
    }
    // Polls until an outcome of the kind arrives (the game's thread picks them up per frame).
    std::vector<LibnotifyNotifications::Outcome> WaitForOutcome(LibnotifyNotifications& n,
                                                                Kind kind) {
        // Outcomes are gathered over all rounds and returned together, those of other kinds too.
        // After five seconds without a match the list comes back as it is, so the caller has to
        // check it.
        std::vector<LibnotifyNotifications::Outcome> all;
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            n.Poll();
            for (auto& o : n.TakeOutcomes()) all.push_back(std::move(o));
            for (const auto& o : all)
                if (o.kind == kind) return all;
            std::this_thread::sleep_for(10ms);
        }
        return all;
    }
    std::string File() const {
        std::ifstream in(dir.Path() / LibnotifyNotifications::kScheduleFile);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits up to 250 times 20 ms, five seconds, for the text to appear, or to disappear when
    // present is false. A missing file counts as not holding the text.
    bool WaitForFile(const std::string& text, bool present = true) const {
        for (int i = 0; i < 250; ++i) {
            if ((File().find(text) != std::string::npos) == present) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    int Count(LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex);
        int n = 0;
        for (const auto& [l, t] : lines) n += l == level && t.find(text) != std::string::npos;
        return n;
    }

    test::TempDirectory dir;
    const DateTime base{2026, 3, 1, 10, 0, 0};
    // Atomic because the test's thread writes it while the worker may be reading the clock.
    std::atomic<int64_t> offset{0};
    std::mutex mutex;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(LibnotifyTest, ADueReminderIsShownThroughTheServiceAndCancellingTakesItOff) {
    Server server(dir.File("calls.jsonl"));
    auto notifications = Open();
    notifications->CreateChannel("PXDefaultChannel", "Default", "PXDefaultChannel");
    notifications->Schedule(Reminder(22, "Land Full", 15 * 60));
    notifications->Schedule(Reminder(20, "Merge Your Monuments", 12 * 3600));
    ASSERT_TRUE(WaitForFile("\"Land Full\""));
    // At a check every 0.02 s this leaves time for about seven checks, so a reminder shown too
    // early would have reached the server by now.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(server.Calls().find("Notify"), std::string::npos) << "shown before its time";

    // The clock lands exactly on the due time, so a reminder counts as due at that second and not
    // only after it.
    offset = 15 * 60;
    const auto outcomes = WaitForOutcome(*notifications, Kind::Shown);
    ASSERT_FALSE(outcomes.empty());
    EXPECT_EQ(outcomes.back().id, 22);
    EXPECT_TRUE(server.WaitFor(R"("summary": "Land Full", "body": "Your Land is full.")"))
        << server.Calls();
    EXPECT_NE(server.Calls().find(R"("app": "Landmark Merge")"), std::string::npos);
    EXPECT_EQ(Count(LogLevel::Debug, "Reminder 22 shown: Land Full"), 1);
    // Only the 12-hour reminder is left, as the shown one has left the pending list.
    EXPECT_EQ(notifications->Pending().size(), 1u);
    EXPECT_TRUE(WaitForFile("\"Land Full\"", false)) << "a shown reminder stays in the file";

    // The player returns: the game cancels the five; the one on the screen goes away.
    for (int id = 20; id <= 24; ++id) notifications->Cancel(id);
    EXPECT_TRUE(server.WaitFor("\"CloseNotification\"")) << server.Calls();
    EXPECT_TRUE(notifications->Pending().empty());
    EXPECT_TRUE(WaitForFile("\"notifications\": []"));
    EXPECT_EQ(Count(LogLevel::Warning, ""), 0);
}

// The same notifications object outlives the first server, so whatever it holds of the old service
// must not stop it from reaching the new one.
TEST_F(LibnotifyTest, AServiceStartedAnewIsFoundForTheNextReminder) {
    auto notifications = Open();
    {
        Server first(dir.File("first.jsonl"));
        notifications->Schedule(Reminder(22, "Land Full", 0));
        EXPECT_TRUE(first.WaitFor("\"Land Full\""));
    }  // the desktop's notification service ends and another one starts
    Server second(dir.File("second.jsonl"));
    notifications->Schedule(Reminder(21, "Bank Full", 0));
    EXPECT_TRUE(second.WaitFor("\"Bank Full\"")) << second.Calls();
}

// The three reminders fall due after 15 minutes, 3 hours and 12 hours. Restarting at exactly 3
// hours drops the first two, the second by falling due at that very second, and keeps id 20.
TEST_F(LibnotifyTest, ARestartKeepsThePendingAndDropsWhatFellDueMeanwhile) {
    Server server(dir.File("calls.jsonl"));
    {
        auto notifications = Open();
        notifications->Schedule(Reminder(22, "Land Full", 15 * 60));
        notifications->Schedule(Reminder(21, "Bank Full", 3 * 3600));
        notifications->Schedule(Reminder(20, "Merge Your Monuments", 12 * 3600));
    }  // the game ends: the file holds all three
    EXPECT_NE(File().find("\"Bank Full\""), std::string::npos);

    offset = 3 * 3600;  // three hours later the game starts again
    auto notifications = Open();
    const auto pending = notifications->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.begin()->first, 20);
    EXPECT_EQ(Count(LogLevel::Warning, "while the game was not running; dropped"), 2);
    EXPECT_EQ(Count(LogLevel::Warning, "Reminder 22 'Land Full' fell due"), 1);
    EXPECT_TRUE(WaitForFile("\"Bank Full\"", false));
    EXPECT_NE(File().find("\"Merge Your Monuments\""), std::string::npos);
    // About five checks pass here, enough for a dropped reminder to show up if it were still sent.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server.Calls().find("Notify"), std::string::npos) << "never shown late in a burst";
}

TEST_F(LibnotifyTest, AMalformedScheduleFileIsLoggedAndReplaced) {
    {
        // The temporary stream closes at the end of this statement, so the cut-off text is on disk
        // before the notifications open it.
        std::ofstream(dir.Path() / LibnotifyNotifications::kScheduleFile)
            << "{\"version\": 1, \"notif";
    }
    auto notifications = Open();
    EXPECT_TRUE(notifications->Pending().empty());
    EXPECT_EQ(Count(LogLevel::Warning, "cannot be read: it is not JSON"), 1);
    EXPECT_TRUE(WaitForFile("{\"version\": 1, \"notifications\": []}"));
}

TEST_F(LibnotifyTest, AMissingServiceIsOneWarningLine) {
    auto notifications = Open();  // the bus has no notification service
    // All three are due at once and each fails by itself, so the single warning below proves that
    // the later failures stay quiet.
    for (int id = 20; id <= 22; ++id) notifications->Schedule(Reminder(id, "Bank Full", 0));
    auto outcomes = WaitForOutcome(*notifications, Kind::Failed);
    // The wait above returns at the first failure, so the other two outcomes are collected here,
    // for at most 50 times 20 ms, one second.
    for (int i = 0; i < 50 && outcomes.size() < 3; ++i) {
        std::this_thread::sleep_for(20ms);
        notifications->Poll();
        for (auto& o : notifications->TakeOutcomes()) outcomes.push_back(std::move(o));
    }
    ASSERT_EQ(outcomes.size(), 3u);
    for (const auto& o : outcomes) EXPECT_EQ(o.kind, Kind::Failed);
    EXPECT_EQ(Count(LogLevel::Warning, "no desktop notification service"), 1);
    EXPECT_EQ(Count(LogLevel::Error, ""), 0);
}

TEST_F(LibnotifyTest, AServiceThatDoesNotAnswerNeverHoldsTheGamesThread) {
    Server server(dir.File("calls.jsonl"), {"--slow", "2"});
    // The exit wait of 0.2 s is far below the server's delay, so closing has to give up on the
    // worker instead of waiting for it.
    auto notifications = Open(0.2);
    notifications->Schedule(Reminder(22, "Land Full", 0));
    ASSERT_TRUE(server.WaitFor("\"Notify\""));  // the worker now waits for the answer
    const auto start = std::chrono::steady_clock::now();
    // Cancelling comes before scheduling because id 23 is in the cancelled range; the other way
    // round the new reminder would be removed and nothing would be pending.
    for (int id = 20; id <= 24; ++id) notifications->Cancel(id);
    notifications->Schedule(Reminder(23, "Hey Tycoon!", 3600));
    notifications->Poll();
    EXPECT_EQ(notifications->Pending().size(), 1u);
    // The measured second covers the cancels, the schedule, the poll and this destructor, which
    // may use up its 0.2 s.
    notifications.reset();  // the game ends while the service still has not answered
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_NE(File().find("\"Hey Tycoon!\""), std::string::npos) << "the last schedule is kept";
    EXPECT_EQ(Count(LogLevel::Warning, "does not answer"), 1);
    // 2.5 s outlasts the server's delay. The clock given to the worker captures the fixture, which
    // therefore has to outlive it.
    std::this_thread::sleep_for(2500ms);  // let the left worker finish before the test ends
}

}  // namespace
}  // namespace lm
