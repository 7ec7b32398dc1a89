// A process killed at any moment while it commits loses no committed frame and leaves no torn
// one: the store child is started and SIGKILLed at random moments, and after every kill the
// store must open cleanly with all of one frame's keys equal and the frame never going back.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/sqlite/SqlitePreferenceStore.h"
#include "platform/sqlite/SqliteStoreFile.h"
#include "platform/sqlite/StoreBackups.h"
#include "support/TempDirectory.h"

// POSIX leaves it to the program to declare environ. It is passed on so that the child runs in the
// test's own environment.
extern char** environ;

namespace lm {
namespace {

namespace fs = std::filesystem;

// Starts the child on the store and SIGKILLs it `delayMs` after it began to run (it says so
// with a file beside the store; the exec before it takes long on a busy machine).
void RunAndKill(std::string path, int delayMs, bool backups) {
    std::string child = LM_CHILD_store_crash_child;
    std::string flag = "--backups";
    char* argv[] = {child.data(), path.data(), backups ? flag.data() : nullptr, nullptr};
    const std::string started = path + ".started";
    std::error_code ec;
    fs::remove(started, ec);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, child.c_str(), nullptr, nullptr, argv, environ), 0);
    for (int waited = 0; !fs::exists(started, ec) && waited < 60000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself with status " << status;
}

// The frame a store holds, checking that its keys all belong to that one frame.
int WholeFrameOf(PreferenceStore& store) {
    const int frame = store.GetInt("frame");
    for (int k = 0; k < 10; ++k) EXPECT_EQ(store.GetInt("k" + std::to_string(k)), frame) << k;
    // Frame 0 means that the child was killed before its first commit, and then there is no text
    // to compare.
    if (frame > 0) {
        EXPECT_EQ(store.GetString("text"), std::to_string(frame));
    }
    return frame;
}

TEST(StoreCrash, BackupsAreWholeOrAbsentAfterSigkill) {
    test::TempDirectory dir;
    const std::string path = dir.File("prefs.sqlite");
    const unsigned seed = std::random_device{}();
    // The seed is shown with any failure so that the same series of delays can be used again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(15, 120);
    const StoreBackups backups(dir.File("backups"), path);

    // Carried through all rounds, since each child continues on the same store file.
    int lastFrame = 0;
    size_t backupsSeen = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RunAndKill(path, delayMs(random), true);
        test::LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_TRUE(store->MovedAsidePath().empty());
        EXPECT_EQ(log.ErrorCount(), 0u);
        const int frame = WholeFrameOf(*store);
        // Equal is allowed: a child may be killed before it commits anything new.
        EXPECT_GE(frame, lastFrame) << "a committed frame was lost";
        lastFrame = frame;
        for (const StoreBackups::Backup& b : backups.List(StoreBackups::Kind::Rotating)) {
            SCOPED_TRACE(b.path.string());
            std::string problem;
            ASSERT_EQ(SqliteStoreFile::InspectCopy(b.path, problem), SqliteStoreFile::Verdict::Good)
                << problem;
            test::TempDirectory scratch;
            fs::copy_file(b.path, scratch.File("copy.sqlite"));
            // A backup may lag behind the store but never lead it. With the store at frame 118, a
            // backup at 120 would mean that two committed frames were lost.
            EXPECT_LE(WholeFrameOf(*SqlitePreferenceStore::Open(scratch.File("copy.sqlite"))),
                      frame);
            // Counts inspections, not distinct backups: a file that survives several rounds is
            // checked and counted in each.
            ++backupsSeen;
        }
    }
    // These two checks keep the test from passing on nothing, as every check above also holds for
    // an empty store without backups.
    EXPECT_GT(lastFrame, 0) << "the child never committed a frame";
    EXPECT_GT(backupsSeen, 0u) << "no backup was ever completed";
    RecordProperty("backupsChecked", static_cast<int>(backupsSeen));
}

TEST(StoreCrash, EveryCommittedFrameSurvivesSigkill) {
    test::TempDirectory dir;
    std::string path = dir.File("prefs.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(30, 250);

    int lastFrame = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RunAndKill(path, delayMs(random), false);

        test::LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_TRUE(store->MovedAsidePath().empty());
        EXPECT_EQ(log.ErrorCount(), 0u);
        const int frame = store->GetInt("frame");
        for (int k = 0; k < 10; ++k) EXPECT_EQ(store->GetInt("k" + std::to_string(k)), frame) << k;
        if (frame > 0) {
            EXPECT_EQ(store->GetString("text"), std::to_string(frame));
        }
        EXPECT_GE(frame, lastFrame) << "a committed frame was lost";
        lastFrame = frame;
    }
    EXPECT_GT(lastFrame, 0) << "the child never committed a frame";
}

}  // namespace
}  // namespace lm
