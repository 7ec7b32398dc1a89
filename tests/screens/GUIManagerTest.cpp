// The screen stack on a small scene: a main menu on one canvas, a few screens on another.
#include "screens/GUIManager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "screens/Screen.h"
#include "sim/HeadlessPlatform.h"

namespace Pexlund::UI {
namespace {

// Builds a fresh engine and scene for every test: five screens that should register, two that
// should not, and one manager. Tests drive the stack through `gui` and read the result from
// navPanel and from each screen's active flag.
class GUIManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = std::make_unique<lm::Engine>(lm::MakeHeadlessServices());
        lm::Scene& scene = engine->scene();
        scene.BeginBuild();
        lm::GameObject* main = Canvas("Canvas_Main");
        lm::GameObject* screens = Canvas("Canvas_Screens");
        // Exactly one of the main menu and the store carries the first-screen flag, depending on
        // firstIsMain.
        MakeScreen(main, ScreenName::MainMenu, true, firstIsMain);
        MakeScreen(screens, ScreenName::Store, true, !firstIsMain);
        MakeScreen(screens, ScreenName::Settings, true);
        MakeScreen(screens, ScreenName::MessagePanel, false);
        MakeScreen(screens, ScreenName::NewUnit, false);
        // Not screens: a plain child of a canvas and a screen nested one level deeper.
        scene.CreateObject("Decor", screens);
        lm::GameObject* holder = scene.CreateObject("Holder", screens);
        MakeScreen(holder, ScreenName::RateUs, false);
        // A canvas that is hidden at registration does not register its screens.
        lm::GameObject* hidden = Canvas("Canvas_Hidden");
        MakeScreen(hidden, ScreenName::Shop, false);
        // Hidden before the manager is added, so that registration finds the canvas inactive.
        hidden->SetActive(false);
        // Added after all the screens, since registration can only find what is already in the
        // scene.
        scene.CreateObject("GUIManager")->AddComponent<GUIManager>();
        scene.EndBuild();
        engine->Frame(1.0 / 60);  // Start: StartGUI
        gui = GUIManager::Instance;
    }
    // Destroying the engine takes the scene with it, so `gui` must not be used after this point.
    void TearDown() override { engine.reset(); }

    lm::GameObject* Canvas(const char* name) {
        lm::GameObject* c = engine->scene().CreateObject(name);
        c->rect().Stretch();
        c->AddComponent<lm::Canvas>();
        return c;
    }
    // Objects are created shown and are not hidden here; it is up to the manager to hide those
    // that should not start visible. `full` decides whether opening the screen hides the one
    // beneath.
    lm::GameObject* MakeScreen(lm::GameObject* parent, ScreenName name, bool full,
                               bool first = false) {
        // The object takes the name of its enum value, which Get relies on to find it again.
        lm::GameObject* o = engine->scene().CreateObject(std::string(ToString(name)), parent);
        auto* s = o->AddComponent<Screen>();
        s->screenName = name;
        s->fullScreen = full;
        s->firstScreen = first;
        return o;
    }
    // Searches the whole scene by name, so it also finds screens the manager did not register. The
    // result is null for a name that SetUp did not build, and Shown needs one that was.
    lm::GameObject* Get(ScreenName name) {
        return engine->scene().root()->FindDescendant(ToString(name));
    }
    // Reads the object's own flag, the one the manager switches, and not the state of its canvas.
    bool Shown(ScreenName name) { return Get(name)->activeSelf(); }

    // Read during SetUp, so a derived fixture has to change it before calling the base version.
    bool firstIsMain = true;
    std::unique_ptr<lm::Engine> engine;
    GUIManager* gui = nullptr;
};

// Seven Screen components are built and five register: RateUs sits one level too deep and Shop is
// under the hidden canvas.
TEST_F(GUIManagerTest, RegistersTheDirectChildrenWithAScreenOfActiveCanvasesInSceneOrder) {
    ASSERT_NE(gui, nullptr);
    // Fatal on a mismatch, because the loop below indexes the first five entries.
    ASSERT_EQ(gui->panels.size(), 5u);
    const char* expected[] = {"MainMenu", "Store", "Settings", "MessagePanel", "NewUnit"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(gui->panels[i]->name, expected[i]);
    EXPECT_EQ(gui->FindScreen(ScreenName::RateUs), nullptr);
    EXPECT_EQ(gui->FindScreen(ScreenName::Shop), nullptr);
}

TEST_F(GUIManagerTest, StartsWithOnlyTheMainMenuShown) {
    ASSERT_EQ(gui->navPanel.size(), 1u);
    EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::MainMenu);
    EXPECT_TRUE(Shown(ScreenName::MainMenu));
    for (ScreenName n :
         {ScreenName::Store, ScreenName::Settings, ScreenName::MessagePanel, ScreenName::NewUnit})
        EXPECT_FALSE(Shown(n)) << ToString(n);
}

TEST_F(GUIManagerTest, OpeningTheTopScreenAgainChangesNothing) {
    gui->OpenScreenExplicitly(ScreenName::MessagePanel);
    gui->OpenScreenExplicitly(ScreenName::MessagePanel);
    // The main menu plus one message panel; the second call added no entry.
    EXPECT_EQ(gui->navPanel.size(), 2u);
    EXPECT_TRUE(Shown(ScreenName::MessagePanel));
    gui->OpenScreenExplicitly(ScreenName::MainMenu);  // beneath, not on top: opens it again
    EXPECT_EQ(gui->navPanel.size(), 3u);
    EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::MainMenu);
}

TEST_F(GUIManagerTest, OverlaysKeepTheScreenBeneathFullScreensHideItAndBackShowsItAgain) {
    gui->OpenScreenExplicitly(ScreenName::MessagePanel);
    EXPECT_TRUE(Shown(ScreenName::MainMenu));
    EXPECT_TRUE(Shown(ScreenName::MessagePanel));
    gui->Back();
    EXPECT_FALSE(Shown(ScreenName::MessagePanel));
    EXPECT_TRUE(Shown(ScreenName::MainMenu));

    // Settings was built as a full screen, so this time the main menu is hidden while it is open,
    // unlike under the message panel above.
    gui->OpenScreenExplicitly(ScreenName::Settings);
    EXPECT_FALSE(Shown(ScreenName::MainMenu));
    EXPECT_TRUE(Shown(ScreenName::Settings));
    EXPECT_EQ(gui->CURRENTPANEL(), Get(ScreenName::Settings));
    gui->Back();
    EXPECT_FALSE(Shown(ScreenName::Settings));
    EXPECT_TRUE(Shown(ScreenName::MainMenu));
    EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::MainMenu);
}

// The stack grows to main menu, store, message, store, store, and is then popped one entry at a
// time. Both OpenScreen calls push the store without asking whether it is already there, and all
// its entries share one object, so hiding that object affects each of them.
TEST_F(GUIManagerTest, TheSameScreenCanStandOnTheStackTwice) {
    gui->OpenScreenExplicitly(ScreenName::Store);
    gui->OpenScreenExplicitly(ScreenName::MessagePanel);
    gui->OpenScreen(Get(ScreenName::Store));  // a scene button: no check for the stack
    ASSERT_EQ(gui->navPanel.size(), 4u);
    EXPECT_FALSE(Shown(ScreenName::MessagePanel));  // hidden by the full-screen store

    gui->OpenScreen(Get(ScreenName::Store));  // store on store
    ASSERT_EQ(gui->navPanel.size(), 5u);
    gui->Back();
    EXPECT_TRUE(Shown(ScreenName::Store)) << "another entry of it is on top";
    // Pops the second store entry and leaves main menu, store, message.
    gui->Back();
    EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::MessagePanel);
    EXPECT_TRUE(Shown(ScreenName::MessagePanel));
    // The first store entry is still on the stack, but the shared object was hidden by the pop. It
    // comes back only when the message above it is closed.
    EXPECT_FALSE(Shown(ScreenName::Store));
    gui->Back();
    EXPECT_TRUE(Shown(ScreenName::Store));
    gui->Back();
    EXPECT_TRUE(Shown(ScreenName::MainMenu));
    EXPECT_FALSE(Shown(ScreenName::Store));
}

TEST_F(GUIManagerTest, AnOverlayOpenedOverALaterScreenIsDrawnAboveIt) {
    gui->OpenScreenExplicitly(ScreenName::NewUnit);
    gui->OpenScreenExplicitly(ScreenName::MessagePanel);  // comes before NewUnit among the children
    lm::GameObject* message = Get(ScreenName::MessagePanel);
    lm::GameObject* newUnit = Get(ScreenName::NewUnit);
    // The message panel was created before NewUnit and so started with the lower index. Opening it
    // has to move it behind its sibling in the order, because later siblings are drawn on top.
    EXPECT_GT(message->siblingIndex(), newUnit->siblingIndex());
    EXPECT_TRUE(newUnit->activeSelf());
}

TEST_F(GUIManagerTest, AnEmptiedStackOpensNothingUntilAButtonOpensAScreen) {
    gui->Back();
    EXPECT_TRUE(gui->navPanel.empty());
    EXPECT_FALSE(Shown(ScreenName::MainMenu));
    EXPECT_EQ(gui->CURRENTPANEL(), nullptr);
    gui->Back();  // nothing to pop
    // With no screen on the stack, opening by name is ignored, whereas OpenScreen below still
    // pushes and so can start the stack again.
    gui->OpenScreenExplicitly(ScreenName::Store);
    EXPECT_TRUE(gui->navPanel.empty());
    EXPECT_FALSE(Shown(ScreenName::Store));
    gui->OpenScreen(Get(ScreenName::MainMenu));
    EXPECT_TRUE(Shown(ScreenName::MainMenu));
    EXPECT_EQ(gui->navPanel.size(), 1u);
}

// Four kinds of refusal: null, an object without a Screen, a Screen that was not registered, and a
// name that no object in the scene has. After all of them the stack still holds just the main
// menu.
TEST_F(GUIManagerTest, OpenScreenIgnoresObjectsThatAreNotRegisteredScreens) {
    gui->OpenScreen(nullptr);
    gui->OpenScreen(engine->scene().root()->FindDescendant("Decor"));
    gui->OpenScreen(Get(ScreenName::RateUs));  // a Screen, but not a registered one
    gui->OpenScreenExplicitly(ScreenName::ItemInformation);
    EXPECT_EQ(gui->navPanel.size(), 1u);
    // RateUs was built shown and the manager does not look after it, so being visible alone proves
    // nothing. Only being visible and on top of the stack would mean it had been opened.
    EXPECT_FALSE(Shown(ScreenName::RateUs) && gui->CURRENTPANEL() == Get(ScreenName::RateUs));
}

TEST_F(GUIManagerTest, ClearStackHidesEveryScreenOnIt) {
    gui->OpenScreenExplicitly(ScreenName::MessagePanel);
    gui->clearStack();
    EXPECT_TRUE(gui->navPanel.empty());
    EXPECT_FALSE(Shown(ScreenName::MainMenu));
    // The overlay and the screen beneath it are both hidden; clearing does not stop at the top
    // entry.
    EXPECT_FALSE(Shown(ScreenName::MessagePanel));
}

class GUIManagerFirstScreenTest : public GUIManagerTest {
  protected:
    void SetUp() override {
        // Must precede the base SetUp, which reads the flag while it builds the screens.
        firstIsMain = false;
        GUIManagerTest::SetUp();
    }
};

TEST_F(GUIManagerFirstScreenTest, AFirstScreenOtherThanTheMainMenuWaitsHiddenBeneathIt) {
    ASSERT_EQ(gui->navPanel.size(), 2u);
    // Index 0 is the bottom of the stack: the store was pushed first and the main menu on top of
    // it, so one Back uncovers the store.
    EXPECT_EQ(gui->navPanel[0]->name, "Store");
    EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::MainMenu);
    EXPECT_FALSE(Shown(ScreenName::Store));
    gui->Back();
    EXPECT_TRUE(Shown(ScreenName::Store));
}

TEST_F(GUIManagerTest, AManagerAddedWhileOneRunsRemovesItsObject) {
    lm::GameObject* second = engine->scene().CreateObject("GUIManager_Second");
    // The weak reference is taken before the component is added because the object is destroyed
    // during that call. Afterwards `second` dangles, and only `secondRef` may be asked.
    lm::WeakRef<lm::GameObject> secondRef = second;
    second->AddComponent<GUIManager>();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(GUIManager::Instance, gui);
    EXPECT_EQ(gui->navPanel.size(), 1u);
}

}  // namespace
}  // namespace Pexlund::UI
