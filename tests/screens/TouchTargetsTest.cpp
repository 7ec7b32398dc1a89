// Finger-sized controls on the real scene: every control a player can press on every screen,
// at the 16:9 and 20:9 phone shapes, has a hit area of at least 48 dp each way; and a padded
// hit area takes the taps around a small picture.
#include "screens/TouchTargets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
            lm::CanvasWalker walker;
            const std::string where = std::string(ToString(screen)) + " " +
                                      std::to_string(size.first) + "x" +
                                      std::to_string(size.second) + ": ";
            const std::string top = "/" + std::string(ToString(gui->CURRENTSCREENNAME())) + "/";
            for (const TouchTargets::Target& t : TouchTargets::Measure(game->scene())) {
                EXPECT_GE(t.widthDp, TouchTargets::kMinimumDp - 0.01f) << where << t.path;
                EXPECT_GE(t.heightDp, TouchTargets::kMinimumDp - 0.01f) << where << t.path;
                if (std::getenv("LM_PRINT_TARGETS"))
                    std::printf("%s%s %.0f x %.0f dp\n", where.c_str(), t.path.c_str(), t.widthDp,
                                t.heightDp);
                // A finger on the middle of a control of the top screen reaches it: no
                // neighbour's larger hit area lies over it.
                if (t.path.find(top) == std::string::npos) continue;
                const lm::GameObject* hit = walker.FindHit(game->scene(), t.centre);
                bool reached = false;
                for (const lm::GameObject* o = hit; o && !reached; o = o->parent())
                    reached = o == t.object;
                EXPECT_TRUE(reached) << where << t.path << " is covered by "
                                     << (hit ? hit->name : std::string("nothing"));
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
