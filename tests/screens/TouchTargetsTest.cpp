// Finger-sized controls on the real scene: every control a player can press on every screen,
// at the 16:9 and 20:9 phone shapes, has a hit area of at least 48 dp each way; and a padded
// hit area takes the taps around a small picture.
#include "screens/TouchTargets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/Button.h"
#include "platform/CanvasWalker.h"
#include "platform/Image.h"
#include "screens/GUIManager.h"
#include "screens/ScreenName.h"
#include "support/PastTutorialsTest.h"
#include "tests/platform/EngineFixture.h"

namespace Pexlund::UI {
namespace {

class TouchTargetsTest : public landmark::testing::PastTutorialsTest {};

TEST_F(TouchTargetsTest, EveryControlOnEveryScreenIsAtLeast48Dp) {
    for (const auto& size : {std::pair{1080, 1920}, std::pair{1080, 2400}}) {
        game->engine().viewport().SetWindowSize(size.first, size.second);
        for (ScreenName screen : kAllScreenNames) {
            GUIManager* gui = GUIManager::Instance;
            ASSERT_NE(gui, nullptr);
            gui->OpenScreenExplicitly(screen);
            game->Frames(3);
            for (const TouchTargets::Target& t : TouchTargets::Measure(game->scene())) {
                EXPECT_GE(t.widthDp, TouchTargets::kMinimumDp - 0.01f)
                    << ToString(screen) << " " << size.first << "x" << size.second << ": "
                    << t.path;
                EXPECT_GE(t.heightDp, TouchTargets::kMinimumDp - 0.01f)
                    << ToString(screen) << " " << size.first << "x" << size.second << ": "
                    << t.path;
            }
            while (gui->CURRENTSCREENNAME() != ScreenName::MainMenu) gui->Back();
        }
    }
}

class PaddedHitTest : public lm::testing::EngineTest {};

TEST_F(PaddedHitTest, APaddedPictureTakesTheTapsAroundIt) {
    lm::GameObject* small = scene().CreateObject("Small", canvas);
    small->rect().anchoredPosition = {0, 0};
    small->rect().sizeDelta = {60, 60};
    small->AddComponent<lm::Image>();
    small->AddComponent<lm::Button>();
    TouchTargets::Enlarge(*canvas);
    lm::CanvasWalker walker;
    const lm::Vec2 centre{540, 960};
    const float half = TouchTargets::kMinimumWorld / TouchTargets::kShrinkAllowance / 2;
    EXPECT_EQ(walker.FindHit(scene(), centre + lm::Vec2{half - 1, 0}), small);  // past the picture
    EXPECT_EQ(walker.FindHit(scene(), centre + lm::Vec2{half + 1, 0}), nullptr);
    const auto measured = TouchTargets::Measure(scene());
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_NEAR(measured[0].widthDp, 48 / TouchTargets::kShrinkAllowance, 0.01);
}

}  // namespace
}  // namespace Pexlund::UI
