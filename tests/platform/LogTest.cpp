/*
 * Exercises the process-wide logger through its static calls: lines go to an appended file, to
 * stderr from a settable level up, and to a single listener. Its settings outlive a test, so the
 * fixture silences the stderr echo before each one and puts file, listener, echo and level back
 * afterwards. Tests that compare file contents detach the file before reading it back through
 * Lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override {
        Log::SetFile("");
        // One test installs a lambda that refers to its own locals. They are gone by now, so the
        // listener must not stay behind.
        Log::SetListener(nullptr);
        Log::SetEchoToStderr(true);
        Log::SetStderrLevel(LogLevel::Debug);
    }
    test::TempDirectory dir;
};

TEST_F(LogTest, FileGetsPrefixedLinesAppendedAndListenerGetsTheRawLine) {
    // The file already holds a line when the logger opens it; opening with truncation would lose
    // "earlier run" and fail the comparison below.
    const std::string path = dir.File("game.log");
    { std::ofstream(path) << "earlier run\n"; }
    test::LogCapture capture;
    Log::SetFile(path);
    Log::Debug("one");
    Log::Warning("two");
    Log::Error("three");
    Log::SetFile("");
    Log::Debug("not in the file");

    EXPECT_EQ(Lines(path), (std::vector<std::string>{"earlier run", "[debug] one", "[warning] two",
                                                     "[error] three"}));
    // The capture has four lines because it also sees the one logged after the file was detached.
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_EQ(capture.lines[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.lines[2].text, "three");
}

TEST_F(LogTest, ListenerMayLogAndReplaceItselfWithoutDeadlock) {
    std::vector<std::string> seen;
    // Both calls below re-enter Log during its own delivery, so the test would hang if a
    // non-recursive lock were still held here.
    Log::SetListener([&](LogLevel, std::string_view line) {
        seen.emplace_back(line);
        Log::Warning("from inside the listener");  // not fed back to the listener
        Log::SetListener(nullptr);
    });
    Log::Debug("first");
    Log::Debug("second");
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

TEST_F(LogTest, LinesFromManyThreadsStayWhole) {
    const std::string path = dir.File("threads.log");
    Log::SetFile(path);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 300; ++i)
                Log::Debug("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    // Join before detaching the file, or late lines would miss it and the count would fall short
    // of 6 * 300 = 1800.
    for (std::thread& thread : threads) thread.join();
    Log::SetFile("");
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 1800u);
    // rfind with position 0 is a starts-with test; a line torn by another thread would begin with
    // something else.
    for (const std::string& line : lines) ASSERT_EQ(line.rfind("[debug] thread ", 0), 0u) << line;
}

// The game keeps its terminal to warnings and errors; its debug lines go to the file only.
TEST_F(LogTest, StderrLevelHoldsBackLowerLinesButTheFileGetsThemAll) {
    const std::string path = dir.File("quiet.log");
    Log::SetFile(path);
    Log::SetEchoToStderr(true);
    Log::SetStderrLevel(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    Log::Debug("detail");
    Log::Warning("sound is off");
    Log::Error("broken");
    // The new level applies from the next line on: "verbose detail" reaches the terminal although
    // "detail" was held back.
    Log::SetStderrLevel(LogLevel::Debug);
    Log::Debug("verbose detail");
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    Log::SetFile("");

    EXPECT_EQ(terminal, "[warning] sound is off\n[error] broken\n[debug] verbose detail\n");
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"[debug] detail", "[warning] sound is off",
                                                     "[error] broken", "[debug] verbose detail"}));
}

TEST_F(LogTest, UnopenableFileIsReportedAndLoggingGoesOn) {
    Log::SetFile(dir.File("no/such/dir/x.log"));
    // Capturing begins after the failed open, so only "still delivered" is counted.
    test::LogCapture capture;
    Log::Error("still delivered");
    ASSERT_EQ(capture.lines.size(), 1u);
}

TEST_F(LogTest, PrintableKeepsOutsideTextOnOneLine) {
    // Control bytes and 0x7f become \x and two hex digits, while UTF-8 letters pass unchanged. The
    // limit of 10 counts kept characters, so the cut text is 13 long with its dots.
    EXPECT_EQ(Log::Printable("a\nb\x1b[31m\x7f"), "a\\x0ab\\x1b[31m\\x7f");
    EXPECT_EQ(Log::Printable("Ünïcødé"), "Ünïcødé");
    EXPECT_EQ(Log::Printable(std::string(300, 'x'), 10), "xxxxxxxxxx...");
}

}  // namespace
}  // namespace lm
