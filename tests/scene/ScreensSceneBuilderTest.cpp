// Every screen of the game stands in the scene and works on the stack: named after its
// ScreenName, directly under its canvas, with its frame and its close control.
#include "scene/ScreensSceneBuilder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Text.h"
#include "screens/GUIManager.h"
#include "screens/Screen.h"
#include "services/PXUtilities.h"
#include "support/PastTutorialsTest.h"
#include "ui/TutorialManager.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

// Drives the window stack through the manager and checks the outcome twice: in the manager's own
// state (current screen, stack depth) and in the scene objects the player would see. The manager
// is fetched after the base set-up and asserted non-null. A fatal failure in SetUp keeps
// googletest from running the test body, so the tests use gui without checking it again.
class ScreensScene : public testing::PastTutorialsTest {
  protected:
    void SetUp() override {
        PastTutorialsTest::SetUp();
        gui = GUIManager::Instance;
        ASSERT_NE(gui, nullptr);
    }
    GUIManager* gui = nullptr;
};

// A list row ("Row_<id>", the store's) is a scope of its own: its controls are unique within
// the row and named through it ("Store/Row_5/Button_Buy").
void CollectButtonNames(const lm::GameObject& o, std::multiset<std::string>& out) {
    // With start position 0, rfind can match only at the front of the name, so this is a prefix
    // test. The multiset keeps duplicates, so a name used twice shows as count 2 in the caller.
    if (o.name.rfind("Button_", 0) == 0) out.insert(o.name);
    for (size_t i = 0; i < o.childCount(); ++i) {
        const lm::GameObject& child = *o.child(i);
        if (child.name.rfind("Row_", 0) == 0) {
            // A row's names go into a set of their own and are never added to out, so two rows may
            // each hold a Button_Buy without clashing. Only children are tested for the row
            // prefix, so the call on the row itself walks its content normally.
            std::multiset<std::string> row;
            CollectButtonNames(child, row);
            for (const std::string& b : row)
                EXPECT_EQ(row.count(b), 1u) << b << " is not unique in " << child.name;
        } else {
            CollectButtonNames(child, out);
        }
    }
}

TEST_F(ScreensScene, EveryScreenNameHasItsScreenObjectRegisteredInValueOrder) {
    // Must be fatal: the loop below indexes panels in step with the names, and a shorter list
    // would be read past its end.
    ASSERT_EQ(gui->panels.size(), std::size(Pexlund::UI::kAllScreenNames));
    size_t i = 0;
    for (ScreenName name : Pexlund::UI::kAllScreenNames) {
        const std::string text(Pexlund::UI::ToString(name));
        SCOPED_TRACE(text);
        lm::GameObject* o = gui->panels[i++].get();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name, text);
        auto* screen = o->GetComponent<Pexlund::UI::Screen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->screenName, name);
        // MainMenu is the one exception, so each expectation below turns on this flag. For
        // MainMenu a close button must be absent and the object active; for every other screen the
        // button must exist and the object start inactive.
        const bool main = name == ScreenName::MainMenu;
        EXPECT_EQ(o->parent()->name, main ? "Canvas_Main" : "Canvas_Screens");
        EXPECT_EQ(screen->fullScreen, main);
        EXPECT_EQ(screen->firstScreen, main);
        EXPECT_EQ(o->FindDescendant("Button_Close") != nullptr, !main);
        if (!main) {
            EXPECT_NE(o->FindChild("Panel/Content"), nullptr);
        }
        EXPECT_EQ(o->activeSelf(), main);

        std::multiset<std::string> buttons;
        CollectButtonNames(*o, buttons);
        for (const std::string& b : buttons)
            EXPECT_EQ(buttons.count(b), 1u) << b << " is not unique";
    }
}

// The passes share one scene, so each must end with only the main menu on the stack, or the next
// window would open over a leftover.
TEST_F(ScreensScene, EveryWindowOpensOverTheBoardAndItsCloseControlClosesIt) {
    for (ScreenName name : Pexlund::UI::kAllScreenNames) {
        if (name == ScreenName::MainMenu) continue;
        SCOPED_TRACE(std::string(Pexlund::UI::ToString(name)));
        gui->OpenScreenExplicitly(name);
        ASSERT_EQ(gui->CURRENTSCREENNAME(), name);
        // The achievement banner slides in (0.35 s) before its close control stands still.
        game->Frames(name == ScreenName::AchievementUnlocked ? 30 : 1);
        EXPECT_TRUE(game->Find("MainMenu").activeSelf()) << "an overlay";
        lm::GameObject* close = gui->CURRENTPANEL()->FindDescendant("Button_Close");
        ASSERT_NE(close, nullptr);
        // Tap returns the object that received the tap, which may be a part inside the button.
        // Accepting the button or its descendants still fails when something else covers it.
        lm::GameObject* hit = game->Tap(*close);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == close || hit->IsChildOf(close)) << hit->Path();
        game->Frames(1);
        EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::MainMenu);
        EXPECT_EQ(gui->navPanel.size(), 1u);
    }
}

TEST_F(ScreensScene, TheLandFillTutorialClosesItselfOnceItWasShown) {
    gui->OpenScreenExplicitly(ScreenName::LandFillTUT);
    EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::LandFillTUT);
    // Set only after the first opening, because with the key at 1 an opening ends back on the main
    // menu, as the second one below shows.
    lm::PlayerPrefs::SetInt(TutorialManager::kAutoFillTutorialShownKey, 1);  // as player levels do
    game->Tap(*game->Find("LandFillTUT").FindDescendant("Button_Okay"));
    EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::MainMenu);

    gui->OpenScreenExplicitly(ScreenName::LandFillTUT);
    // No frames are run between opening and this check, so the screen must already be gone when
    // the call returns.
    EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::MainMenu);
    EXPECT_EQ(gui->navPanel.size(), 1u);
    EXPECT_FALSE(game->Find("LandFillTUT").activeSelf());
    EXPECT_TRUE(game->Find("MainMenu").activeSelf());
}

TEST_F(ScreensScene, TheServicesMessageBoxShowsItsTextsVerbatimAndHidesOnOkay) {
    PXUtilities* services = PXUtilities::Instance;
    ASSERT_NE(services, nullptr);
    lm::GameObject* box = services->pxMessagePanel.get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent()->name, "Canvas_Services");
    EXPECT_FALSE(box->activeSelf());

    services->ShowMessagePopUp("SORRY", "NO SUCH KEY");
    // Unlike activeSelf, this also requires the parents to be active, so a box switched on under
    // an inactive canvas would fail.
    ASSERT_TRUE(box->activeInHierarchy());
    EXPECT_EQ(box->FindDescendant("Text_Title")->GetComponent<lm::Text>()->text, "SORRY");
    EXPECT_EQ(box->FindDescendant("Text_Message")->GetComponent<lm::Text>()->text, "NO SUCH KEY");
    EXPECT_EQ(gui->navPanel.size(), 1u) << "not one of the stacked screens";
    game->Tap(*box->FindDescendant("Button_Okay"));
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(ScreensScene, TheTopScreenTakesTheTapsOverTheOnesBeneath) {
    gui->OpenScreenExplicitly(ScreenName::NewUnit);
    gui->OpenScreenExplicitly(ScreenName::MessagePanel);  // the message comes after NewUnit
    // Aims at the canvas rather than a control, so whichever window lies on top there decides the
    // hit.
    lm::GameObject* hit = game->Tap(game->Find("Canvas_Screens"));  // the middle of the display
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsChildOf(&game->Find("MessagePanel"))) << hit->Path();
}

}  // namespace
}  // namespace landmark
