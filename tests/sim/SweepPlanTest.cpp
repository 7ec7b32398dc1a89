// A sweep's plan: every word of a run's line is read back by a real shell exactly as it was
// written, however it is spelt, so a name or a path can never run a command of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/posix/ChildProcess.h"
#include "sim/SweepPlan.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

TEST(SweepPlan, AShellReadsEveryQuotedWordBackUnchanged) {
    const std::vector<std::string> words = {
        "plain/path-1.csv",
        "with space",
        "it's",
        "''",
        "$(touch pwned)",
        "`touch pwned`",
        "a;touch pwned",
        "a|b&c>d<e",
        "$HOME ${PATH}",
        "\\back\\slash",
        "*?[a]~",
        "\"double\"",
        "#comment",
        "",
        "--flag=value",
        "\xC3\xA9t\xC3\xA9 \xD9\x85",
    };
    lm::test::TempDirectory dir;
    std::string script = "printf '%s\\n'";
    for (const std::string& word : words) script += " " + SweepPlan::Quote(word);
    lm::ChildProcess shell;
    lm::ChildProcess::Launch launch;
    launch.program = "/bin/sh";
    launch.args = {"-c", "cd \"$0\" && " + script, dir.Path().string()};
    launch.stdoutPath = (dir.Path() / "out").string();
    std::string error;
    ASSERT_TRUE(shell.Start(launch, error)) << error;
    std::optional<int> code;
    while (!(code = shell.Poll())) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(*code, 0);
    std::ifstream out(launch.stdoutPath);
    std::string expected;
    for (const std::string& word : words) expected += word + "\n";
    std::ostringstream all;
    all << out.rdbuf();
    EXPECT_EQ(all.str(), expected);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "pwned")) << "a word ran a command";
    EXPECT_EQ(SweepPlan::Quote("1-shipped/continuous-seed1.csv"), "1-shipped/continuous-seed1.csv")
        << "plain words stay readable";
}

}  // namespace
}  // namespace landmark
