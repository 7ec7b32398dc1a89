// Reduced motion: loops stand still where they end and transitions run faster, on the engine;
// on the real scene the setting follows the platform's preference until the player chooses,
// and outlives the first tutorial's reset of the game.
#include "screens/MotionPreference.h"

#include <gtest/gtest.h>

#include "game/board/Rotate.h"
#include "platform/Toggle.h"
#include "platform/Tween.h"
#include "screens/GUIManager.h"
#include "support/GameHarness.h"
#include "support/TempDirectory.h"
#include "tests/platform/EngineFixture.h"

namespace Pexlund::UI {
namespace {

class ReducedMotionTest : public lm::testing::EngineTest {
  protected:
    lm::Tween* AddTween(lm::Tween::Style style, float duration) {
        lm::GameObject* o = scene().CreateObject("Moving", canvas);
        auto* t = o->AddComponent<lm::Tween>();
        t->kind = lm::Tween::Kind::Position;
        t->from = {0, 0};
        t->to = {100, 0};
        t->duration = duration;
        t->style = style;
        return t;
    }
};

TEST_F(ReducedMotionTest, LoopsStandAtTheirEndAndTransitionsRunThreeTimesAsFast) {
    engine->SetReducedMotion(true);
    lm::Tween* pulse = AddTween(lm::Tween::Style::PingPong, 0.5f);
    lm::Tween* loop = AddTween(lm::Tween::Style::Loop, 0.5f);
    lm::Tween* once = AddTween(lm::Tween::Style::Once, 0.9f);
    lm::GameObject* rays = scene().CreateObject("Rays", canvas);
    rays->AddComponent<landmark::Rotate>()->speed = 90;
    for (int i = 0; i < 25; ++i) {
        Frames(1);
        EXPECT_EQ(pulse->gameObject()->rect().anchoredPosition.x, 100) << "frame " << i;
        EXPECT_EQ(loop->gameObject()->rect().anchoredPosition.x, 100) << "frame " << i;
        EXPECT_EQ(rays->rect().localRotation, 0) << "frame " << i;
    }
    EXPECT_FALSE(once->enabled()) << "0.9 s run in 0.3 s";

    // Back to full motion: the pulse moves again.
    engine->SetReducedMotion(false);
    Frames(5);
    EXPECT_LT(pulse->gameObject()->rect().anchoredPosition.x, 100);
    EXPECT_NE(rays->rect().localRotation, 0);
}

TEST(ReducedMotionSetting, FollowsThePlatformUntilChosenAndOutlivesTheTutorialsReset) {
    lm::test::TempDirectory dir;
    lm::HeadlessOptions options;
    options.storePath = dir.File("prefs.db");
    landmark::testing::GameHarness game(options);
    game.Frames(2);
    EXPECT_FALSE(game.engine().reducedMotion());
    game.engine().SetPlatformPrefersReducedMotion(true);
    MotionPreference::Apply();
    EXPECT_TRUE(game.engine().reducedMotion()) << "the platform's preference while none is chosen";

    // The player turns it off on the settings screen: that choice comes first from then on.
    game.engine().prefs().SetInt("TUT_1_COMPLETE", 1);
    game.engine().prefs().SetInt("TUT_2_COMPLETE", 1);
    game.Frames(1);
    game.Restart();
    game.Seconds(1.5);
    game.engine().SetPlatformPrefersReducedMotion(true);
    ASSERT_NE(Pexlund::UI::GUIManager::Instance, nullptr);
    game.Tap("Button_Settings");
    lm::Toggle* toggle = game.Find("Toggle_ReduceMotion").GetComponent<lm::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn()) << "the switch shows the setting in force";
    game.Tap("Toggle_ReduceMotion");
    EXPECT_FALSE(game.engine().reducedMotion());
    EXPECT_EQ(game.engine().prefs().GetInt(MotionPreference::kKey, -1), 0);

    // Turned on, then the first tutorial starts over (its reset erases the game): still on.
    game.Tap("Toggle_ReduceMotion");
    EXPECT_EQ(game.engine().prefs().GetInt(MotionPreference::kKey, -1), 1);
    game.engine().prefs().DeleteKey("TUT_1_COMPLETE");
    game.engine().prefs().DeleteKey("TUT_2_COMPLETE");
    game.Frames(1);
    game.Restart();
    game.Seconds(1.5);
    EXPECT_FALSE(game.engine().prefs().HasKey("TUT_1_COMPLETE"));
    EXPECT_EQ(game.engine().prefs().GetInt(MotionPreference::kKey, -1), 1);
    EXPECT_TRUE(game.engine().reducedMotion());
}

}  // namespace
}  // namespace Pexlund::UI
