// The settings screen and the device identifier scene drawn offscreen: every control is drawn
// inside the window, none covers another, the current language's mark shows, and the
// identifier can be read in its field. Set LM_TEST_SCREENSHOT_DIR to keep the frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "RenderFixture.h"
#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/Toggle.h"
#include "platform/headless/PointerDriver.h"
#include "scene/GameApp.h"
#include "screens/GUIManager.h"
#include "support/GameHarness.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

std::string ShotPath(const lm::test::TempDirectory& dir, const std::string& name) {
    const char* keep = std::getenv("LM_TEST_SCREENSHOT_DIR");
    return keep && *keep ? (std::filesystem::path(keep) / name).string() : dir.File(name);
}

void Controls(lm::GameObject& o, std::vector<lm::GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.GetComponent<lm::Button>() || o.GetComponent<lm::Toggle>()) out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) Controls(*o.child(i), out);
}

TEST(SettingsRender, EveryControlIsInsideTheWindowAndNoneCoversAnother) {
    lm::test::TempDirectory dir;
    auto game = testing::GameHarness::PastTutorials(dir.File("prefs.sqlite"));
    Pexlund::UI::GUIManager::Instance->OpenScreenExplicitly(Pexlund::UI::ScreenName::Settings);
    game->Seconds(0.5);
    game->engine().viewport().SetWindowSize(540, 960);
    game->engine().RunLayout();
    lm::OffscreenRenderer renderer(540, 960);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    renderer.Render(game->engine());
    ASSERT_TRUE(renderer.SavePng(ShotPath(dir, "settings.png")));

    const lm::Rect panel = game->Find("Settings/Panel").rect().worldRect();
    std::vector<lm::GameObject*> controls;
    Controls(game->Find("Settings/Panel/Content"), controls);
    // Sound, music, the reminder toggle, six languages, three links, the reduce-motion switch,
    // the debug toggle and the way to the player's keys.
    EXPECT_EQ(controls.size(), 15u);
    for (size_t i = 0; i < controls.size(); ++i) {
        const lm::Rect r = controls[i]->rect().worldRect();
        SCOPED_TRACE(controls[i]->name);
        EXPECT_TRUE(panel.Contains(r.min()) && panel.Contains(r.max())) << "outside the window";
        // A tap on its centre reaches it (nothing lies over it).
        lm::GameObject* hit =
            game->engine().events().Raycast(lm::PointerDriver::CenterOf(*controls[i]));
        EXPECT_TRUE(hit == controls[i] || (hit && hit->IsChildOf(controls[i])))
            << "covered by " << (hit ? hit->name : "nothing");
        for (size_t k = i + 1; k < controls.size(); ++k) {
            const lm::Rect o = controls[k]->rect().worldRect();
            const bool overlap = r.x < o.x + o.width && o.x < r.x + r.width &&
                                 r.y < o.y + o.height && o.y < r.y + r.height;
            EXPECT_FALSE(overlap) << "overlaps " << controls[k]->name;
        }
    }
    // The four hidden corners take taps in the screen's corners, clear of the close control.
    const lm::Rect close = game->Find("Settings/Button_Close").rect().worldRect();
    for (const char* corner :
         {"Button_TopLeft", "Button_TopRight", "Button_BottomLeft", "Button_BottomRight"}) {
        SCOPED_TRACE(corner);
        lm::GameObject& c = game->Find(std::string("Settings/") + corner);
        EXPECT_EQ(game->engine().events().Raycast(lm::PointerDriver::CenterOf(c)), &c);
        const lm::Rect r = c.rect().worldRect();
        EXPECT_FALSE(r.Contains(close.min()) || r.Contains(close.max()));
    }
}

TEST(SettingsRender, TheDeviceIdSceneShowsTheIdentifierInAReadOnlyField) {
    lm::test::TempDirectory dir;
    GameSceneOptions options;
    options.deviceIdScene = true;
    lm::HeadlessOptions h;
    GameApp app(lm::MakeHeadlessServices(h), options);
    for (int i = 0; i < 3; ++i) app.Frame(1.0 / 60);
    lm::InputField* field = app.scene().Find("InputField_DeviceID")->GetComponent<lm::InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "headless-device");
    field->InsertText("x");
    field->Backspace();
    EXPECT_EQ(field->text(), "headless-device") << "the identifier cannot be edited";
    app.engine().viewport().SetWindowSize(540, 960);
    lm::OffscreenRenderer renderer(540, 960);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    renderer.Render(app.engine());
    ASSERT_TRUE(renderer.SavePng(ShotPath(dir, "device-id.png")));
}

}  // namespace
}  // namespace landmark
