// `landmark-merge --offscreen` as a script runs it: a frame of the game is written and the exit
// status is 0; when the game's data cannot be loaded, nothing is written, the exit status says
// it failed and stderr says why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDirectory.h"

namespace {

struct GameRun {
    int status = -1;
    std::string stderrText;
};

GameRun RunGame(const std::string& environment, const std::string& args,
                const std::string& errFile) {
    const char* binary = std::getenv("LM_GAME_BINARY");
    if (!binary) return {};
    const std::string command =
        environment + " '" + binary + "' " + args + " >/dev/null 2>'" + errFile + "'";
    const int raw = std::system(command.c_str());
    GameRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    run.stderrText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

TEST(OffscreenCommand, FailsWithTheErrorWhenTheDataCannotBeLoaded) {
    if (!std::getenv("LM_GAME_BINARY")) GTEST_SKIP() << "LM_GAME_BINARY is not set";
    lm::test::TempDirectory dir;
    lm::test::TempDirectory noAssets;
    const std::string png = dir.File("frame.png");
    const std::string args =
        "--offscreen '" + png + "' --seconds 0.1 --size 108x192 --data-dir '" + dir.File("d") + "'";

    const GameRun broken =
        RunGame("LANDMARK_ASSETS='" + noAssets.Path().string() + "'", args, dir.File("err1.txt"));
    EXPECT_NE(broken.status, 0);
    EXPECT_NE(broken.stderrText.find("could not be loaded"), std::string::npos)
        << broken.stderrText;
    EXPECT_NE(broken.stderrText.find(".json"), std::string::npos) << "names the file";
    EXPECT_FALSE(std::filesystem::exists(png));

    const GameRun good = RunGame("", args, dir.File("err2.txt"));
    EXPECT_EQ(good.status, 0) << good.stderrText;
    EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
