// A game started in steps (the browser page runs each in a task of its own) is the game
// started at once: the same scene, whether the data files were read in a step before the build
// or by the build itself, and the same error screen when they cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/GameObject.h"
#include "scene/GameApp.h"
#include "sim/HeadlessPlatform.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

int CountObjects(const lm::GameObject& o) {
    int n = 1;
    for (size_t i = 0; i < o.childCount(); ++i) n += CountObjects(*o.child(i));
    return n;
}

int CountScene(GameApp& app) {
    return CountObjects(*app.scene().root()) + CountObjects(*app.scene().persistentRoot());
}

TEST(GameAppSteps, BuildsTheSceneOfAGameStartedAtOnce) {
    GameApp atOnce(lm::MakeHeadlessServices());
    ASSERT_TRUE(atOnce.sceneOk()) << atOnce.sceneError();
    const int objects = CountScene(atOnce);

    for (const bool assetsFirst : {true, false}) {
        SCOPED_TRACE(assetsFirst ? "data files read in a step of their own" : "read by the build");
        GameApp steps(lm::MakeHeadlessServices(), {}, GameApp::BuildLater{});
        if (assetsFirst) steps.LoadAssets();
        steps.BuildScene();
        ASSERT_TRUE(steps.sceneOk()) << steps.sceneError();
        EXPECT_EQ(CountScene(steps), objects);
        EXPECT_NE(steps.scene().Find("MainMenu"), nullptr);
        steps.Frame(1.0 / 60);
        EXPECT_GT(steps.engine().time().frameCount, 0);
    }
}

TEST(GameAppSteps, DamagedDataFilesGiveTheErrorScreenAfterAStepThatReadThem) {
    lm::test::TempDirectory dir;
    const std::filesystem::path assets = dir.Path() / "assets";
    std::filesystem::copy(LM_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "data" / "levels.json") << "{ not json";
    GameSceneOptions options;
    options.assetsDir = assets.string();

    GameApp steps(lm::MakeHeadlessServices(), options, GameApp::BuildLater{});
    steps.LoadAssets();
    steps.BuildScene();
    EXPECT_FALSE(steps.sceneOk());
    EXPECT_NE(steps.sceneError().find("levels.json"), std::string::npos) << steps.sceneError();
    EXPECT_EQ(steps.scene().Find("MainMenu"), nullptr);
}

}  // namespace
}  // namespace landmark
