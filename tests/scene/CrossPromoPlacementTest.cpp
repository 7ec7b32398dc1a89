// The promotion never lies over a control: every banner placement and the video, over every
// screen (and the main board), at phone and tablet sizes. Each control a tap reaches with the
// promotion away (buttons, toggles, the board's slots) is reached by the same tap with the
// promotion up, and no part of the promotion covers it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Selectable.h"
#include "scene/GameScene.h"
#include "screens/GUIManager.h"
#include "screens/KeepClearArea.h"
#include "screens/KeepClearOfControls.h"
#include "services/PXUtilities.h"
#include "sim/BoardPreset.h"
#include "support/GameHarness.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;
using AdType = PXUtilities::CrossPromoAdType;

bool Overlap(const lm::Rect& a, const lm::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

struct Window {
    int width, height;
};

class CrossPromoPlacementTest : public ::testing::TestWithParam<Window> {
  protected:
    void SetUp() override {
        game = testing::GameHarness::PastTutorials(dir.File("prefs.sqlite"));
        // A player far enough for every control of the main screen: level 10, sixteen slots.
        std::vector<int> items = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        items.resize(16, -1);
        BoardPreset::Write(game->engine().prefs(), *GameScene::Assets(), items, 9);
        game->engine().prefs().SetInt("AutoFillTutorialShown", 1);
        game->engine().prefs().Commit();
        game->Restart();
        game->Seconds(1.5);
    }

    // The promotion's object for a placement, shown as the services show it.
    lm::GameObject& Show(AdType type) {
        lm::GameObject& canvas = game->Find(type == AdType::Video ? "PXCrossPromoVideoCanvas"
                                                                  : "PXCrossPromoBannerCanvas");
        lm::GameObject& promo = type == AdType::Video
                                    ? game->Find("CrossPromoVideoHolder")
                                    : *canvas.FindChild(PXUtilities::CrossPromoAdTypeName(type));
        canvas.SetActive(true);
        promo.SetActive(true);
        return promo;
    }
    void Hide(lm::GameObject& promo) { promo.SetActive(false); }

    // Every control and slot a tap reaches now, with its rect.
    struct Control {
        const lm::GameObject* object;
        std::string name;
        lm::Rect rect;
    };
    std::vector<Control> Reachable() {
        std::vector<Control> out;
        Collect(*game->scene().root(), out);
        Collect(*game->scene().persistentRoot(), out);
        return out;
    }
    void Collect(lm::GameObject& o, std::vector<Control>& out) {
        if (!o.activeInHierarchy()) return;
        const bool area = o.GetComponent<Pexlund::UI::KeepClearArea>() != nullptr;
        if (o.GetComponent<lm::Selectable>() || area) {
            const lm::Rect r = o.rect().worldRect();
            const lm::GameObject* hit = game->engine().events().Raycast(r.center());
            if (hit && (hit == &o || hit->IsChildOf(&o) || (area && o.IsChildOf(hit))))
                out.push_back({&o, o.name, r});
        }
        for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), out);
    }

    lm::test::TempDirectory dir;
    std::unique_ptr<testing::GameHarness> game;
};

TEST_P(CrossPromoPlacementTest, NoPlacementCoversAControlOrASlotOfAnyScreen) {
    int shrunk = 0, hidden = 0, checked = 0;
    {
        const Window w = GetParam();
        game->engine().viewport().SetWindowSize(w.width, w.height);
        for (int t = 0; t <= static_cast<int>(AdType::Video); ++t) {
            const AdType type = static_cast<AdType>(t);
            for (ScreenName screen : Pexlund::UI::kAllScreenNames) {
                SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height) + " " +
                             PXUtilities::CrossPromoAdTypeName(type) + " over " +
                             std::string(Pexlund::UI::ToString(screen)));
                GUIManager& gui = *GUIManager::Instance;
                while (gui.navPanel.size() > 1) gui.Back();
                if (screen != ScreenName::MainMenu) gui.OpenScreenExplicitly(screen);
                lm::GameObject& promo = Show(type);
                game->Seconds(0.7);  // the screen's opening animation is over
                // What a tap reaches with the promotion away, at this very frame.
                Hide(promo);
                const std::vector<Control> controls = Reachable();
                ASSERT_FALSE(controls.empty());
                Show(type);
                const auto* fit = promo.GetComponent<Pexlund::UI::KeepClearOfControls>();
                if (!fit || fit->placed()) {
                    const lm::Rect covered = promo.rect().worldRect();
                    for (const Control& c : controls) {
                        const lm::GameObject* hit =
                            game->engine().events().Raycast(c.rect.center());
                        EXPECT_TRUE(hit == c.object || (hit && hit->IsChildOf(c.object)) ||
                                    (hit && c.object->IsChildOf(hit)))
                            << "a tap on " << c.name << " reaches "
                            << (hit ? hit->name : std::string("nothing"));
                        EXPECT_FALSE(Overlap(covered, c.rect)) << "the promotion covers " << c.name;
                        ++checked;
                    }
                    // The promotion itself stays tappable where it shows.
                    const lm::GameObject* own = game->engine().events().Raycast(covered.center());
                    EXPECT_TRUE(own && own->IsChildOf(&promo));
                    shrunk += promo.rect().localScale.x < 1;
                } else {
                    ++hidden;
                }
                Hide(promo);
            }
        }
    }
    std::printf("controls checked: %d, promotions shrunk: %d, kept out of sight: %d\n", checked,
                shrunk, hidden);
}

// A 16:9 and a 20:9 phone, a 4:3 tablet.
INSTANTIATE_TEST_SUITE_P(Windows, CrossPromoPlacementTest,
                         ::testing::Values(Window{1080, 1920}, Window{1080, 2400},
                                           Window{1536, 2048}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace landmark
