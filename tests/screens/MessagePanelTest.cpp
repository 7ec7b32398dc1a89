// The message panel and the new-item announcement on the real scene (both tutorials done, so
// no tutorial panel lies over the screens), and the screen-view report boundary.
#include "screens/MessagePanel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/state/Unit.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/headless/AnalyticsRecorder.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"
#include "screens/Screen.h"
#include "screens/UpperCase.h"
#include "services/PXUtilities.h"
#include "sim/HeadlessPlatform.h"
#include "support/GameHarness.h"
#include "support/PastTutorialsTest.h"
#include "ui/NewUnitMessage.h"
#include "ui/TutorialManager.h"

namespace Pexlund::UI {
namespace {

using landmark::testing::GameHarness;

// Gives the entry of `key` (added when the table has none) a German text.
void SetGerman(landmark::QorStrings& strings, const std::string& key, const std::string& german) {
    // Matches the key exactly, letter case included, and changes only the German text of the first
    // entry found, so its other languages stay as they were.
    for (landmark::QorString& s : strings.languageStrings) {
        if (s.actualString == key) {
            s.german = german;
            return;
        }
    }
    landmark::QorString entry(key, "misc");
    entry.newString = key;
    entry.german = german;
    strings.languageStrings.push_back(std::move(entry));
}

// The game with both tutorials done, a little past start-up.
class ScreensOnTheGame : public landmark::testing::PastTutorialsTest {
  protected:
    void SetUp() override {
        // The base class starts the game, so it has to run before the manager is looked up.
        PastTutorialsTest::SetUp();
        gui = GUIManager::Instance;
        // A fatal failure in SetUp keeps the test body from running, so tests can use `gui`
        // without checking it.
        ASSERT_NE(gui, nullptr);
    }
    // Null when the stack is empty or the top screen carries no MessagePanel. If the panel is
    // already on top, no second entry is pushed.
    MessagePanel* OpenMessage() {
        gui->OpenScreenExplicitly(ScreenName::MessagePanel);
        lm::GameObject* top = gui->CURRENTPANEL();
        return top ? top->GetComponent<MessagePanel>() : nullptr;
    }
    // "Screen/Name": the object named Name inside that screen (names are unique per screen).
    lm::GameObject& At(const std::string& path) {
        // Splits at the first slash: "MessagePanel/Rays" finds MessagePanel, then searches below
        // it at any depth for Rays. The path needs a slash.
        const size_t slash = path.find('/');
        lm::GameObject* o =
            game->Find(path.substr(0, slash)).FindDescendant(path.substr(slash + 1));
        // Throwing lets the helper return a reference; the framework reports the exception as a
        // failure of the running test, with the path in it.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    std::string TextAt(const std::string& path) { return At(path).GetComponent<lm::Text>()->text; }
    // Asks for visibility including all parents, so a control on a closed screen counts as not
    // shown whatever its own flag says.
    bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }

    GUIManager* gui = nullptr;
};

// An empty button text shows the single default button; any other text shows the confirm and
// cancel pair instead. The two sets are never visible together.
TEST_F(ScreensOnTheGame, ButtonTextChoosesBetweenTheDefaultButtonAndTheLabelledPair) {
    struct Case {
        const char* buttonText;
        bool defaultShown, labelledShown;
    } cases[] = {{"", true, false}, {"YES", false, true}, {"OKAY", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttonText);
        MessagePanel* panel = OpenMessage();
        ASSERT_NE(panel, nullptr);
        panel->ShowMessage("SORRY", "NOT ENOUGH Land!", c.buttonText, nullptr, nullptr, false);
        EXPECT_EQ(Shown("MessagePanel/Button_Default"), c.defaultShown);
        EXPECT_EQ(Shown("MessagePanel/Button_Confirm"), c.labelledShown);
        EXPECT_EQ(Shown("MessagePanel/Button_Cancel"), c.labelledShown);
        EXPECT_EQ(TextAt("MessagePanel/Text_Title"), "SORRY");
        // Looked up: the theme's entry "NOT ENOUGH LAND!" is found whatever the letter case.
        EXPECT_EQ(TextAt("MessagePanel/Text_Message"), "NOT ENOUGH LAND!");
        // The label belongs to the pair, so it is checked only when the pair is in use.
        if (c.labelledShown) {
            EXPECT_EQ(TextAt("MessagePanel/Text_Button"), c.buttonText);
        }
        // Closes the panel so that every case opens it afresh from the main menu.
        gui->Back();
    }
}

TEST_F(ScreensOnTheGame, TitleMessageAndLabelAreLookedUpInTheCurrentLanguage) {
    landmark::QorStrings* strings = landmark::QorStrings::Instance;
    ASSERT_NE(strings, nullptr);
    SetGerman(*strings, "SORRY", "LEIDER");
    SetGerman(*strings, "YES", "JA");
    // The field is set directly, with no language change announced, so the German texts below come
    // from the lookups ShowMessage makes itself.
    strings->currentLanguage = "german";
    MessagePanel* panel = OpenMessage();
    // A message without an entry in the table is displayed as it was passed. The last argument
    // switches the rays.
    panel->ShowMessage("SORRY", "NO SUCH KEY", "YES", nullptr, nullptr, true);
    EXPECT_EQ(TextAt("MessagePanel/Text_Title"), "LEIDER");
    EXPECT_EQ(TextAt("MessagePanel/Text_Message"), "NO SUCH KEY");
    EXPECT_EQ(TextAt("MessagePanel/Text_Button"), "JA");
    EXPECT_TRUE(Shown("MessagePanel/Rays"));
    // Called again on the open panel, it replaces the content and turns the rays off, so nothing
    // carries over from the previous message.
    panel->ShowMessage("SORRY", "", "YES", nullptr, nullptr, false);
    EXPECT_FALSE(Shown("MessagePanel/Rays"));
}

// Each control through a real tap: with an action the action runs and the panel stays; without
// one the panel closes.
TEST_F(ScreensOnTheGame, EachButtonRunsItsActionOrClosesThePanel) {
    // Close counts as a cancel and the default button as a confirm, which is why their rows expect
    // the same counters as Cancel and Confirm.
    struct Case {
        const char* button;
        const char* buttonText;
        bool withActions;
        int confirms, cancels;
        bool stillOpen;
    } cases[] = {
        {"MessagePanel/Button_Confirm", "YES", true, 1, 0, true},
        {"MessagePanel/Button_Cancel", "YES", true, 0, 1, true},
        {"MessagePanel/Button_Close", "YES", true, 0, 1, true},
        {"MessagePanel/Button_Default", "", true, 1, 0, true},
        {"MessagePanel/Button_Confirm", "YES", false, 0, 0, false},
        {"MessagePanel/Button_Cancel", "YES", false, 0, 0, false},
        {"MessagePanel/Button_Default", "", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.withActions ? " with actions" : " without"));
        // New counters for each case, captured by reference. The actions stored in the panel are
        // valid only within this pass, and the next ShowMessage replaces them before anything is
        // tapped.
        int confirms = 0, cancels = 0;
        MessagePanel* panel = OpenMessage();
        ASSERT_NE(panel, nullptr);
        panel->ShowMessage(
            "DELETE MONUMENT?", "DO YOU WANT TO DELETE THIS MONUMENT?", c.buttonText,
            c.withActions ? MessagePanel::ConfirmationActions([&] { ++confirms; }) : nullptr,
            c.withActions ? MessagePanel::ConfirmationActions([&] { ++cancels; }) : nullptr, false);
        game->Frames(1);
        EXPECT_NE(game->Tap(At(c.button)), nullptr);
        EXPECT_EQ(confirms, c.confirms);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_EQ(gui->CURRENTSCREENNAME() == ScreenName::MessagePanel, c.stillOpen);
        // Running an action leaves the panel open, so closing it falls to the test. In the other
        // cases the button has already done so.
        if (c.stillOpen) gui->Back();
        EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::MainMenu);
    }
}

// The panel has to keep a running action alive until it returns, even though that action installs
// its own successor in the same place.
TEST_F(ScreensOnTheGame, AnActionMayReplaceItselfWithTheNextMessage) {
    MessagePanel* panel = OpenMessage();
    int second = 0;
    panel->ShowMessage(
        "DELETE MONUMENT?", "DO YOU WANT TO DELETE THIS MONUMENT?", "YES",
        [&] {
            // The running action is replaced while it runs (the panel shows the next message).
            std::string keep(64, 'x');
            // `keep` is copied because it is a local of the running action and is gone once that
            // returns. `second` lives in the test body, so a reference to it is enough.
            panel->ShowMessage(
                "SORRY", "NOT ENOUGH Land!", "OKAY",
                [&, keep] { second += static_cast<int>(keep.size()); }, nullptr, false);
        },
        nullptr, false);
    panel->Button_Confirm();
    EXPECT_EQ(TextAt("MessagePanel/Text_Title"), "SORRY");
    panel->Button_Confirm();
    // The 64 characters of the copied string show that the replacement ran once and that its
    // captured data was still intact.
    EXPECT_EQ(second, 64);
    panel->ShowMessage("SORRY", "", "OKAY", nullptr, nullptr, false);  // absent again: closes
    panel->Button_Confirm();
    EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::MainMenu);
}

TEST_F(ScreensOnTheGame, TheNewItemNameIsUpperCaseEvenWhenItsTranslationIsNot) {
    landmark::QorStrings* strings = landmark::QorStrings::Instance;
    ASSERT_NE(strings, nullptr);
    // The translations are deliberately in mixed case, so capitals in the result can only come
    // from the announcement. The second one adds the umlauts, which a conversion limited to ASCII
    // would leave small.
    SetGerman(*strings, "ITEM7TITLE", "Brandenburger Tor");
    SetGerman(*strings, "ITEM16TITLE", "Schloss Neuschwanstein über Füssen");
    // Declared outside the loop because the announcement keeps a pointer to the unit and not a
    // copy, as the my_unit check shows. The unit has to outlive every use of the panel.
    landmark::Unit unit;
    struct Case {
        const char* language;
        int id;
        const char* expected;
    } cases[] = {{"german", 7, "BRANDENBURGER TOR"},
                 {"german", 16, "SCHLOSS NEUSCHWANSTEIN ÜBER FÜSSEN"},
                 {"english", 39, "GREAT WALL OF CHINA"}};
    for (const Case& c : cases) {
        const int id = c.id;
        const char* expected = c.expected;
        strings->currentLanguage = c.language;
        unit.id = id;
        gui->OpenScreenExplicitly(ScreenName::NewUnit);
        auto* announcement = gui->CURRENTPANEL()->GetComponent<landmark::NewUnitMessage>();
        ASSERT_NE(announcement, nullptr);
        announcement->ShowMessage(unit);
        EXPECT_EQ(TextAt("NewUnit/Text_ItemName"), expected);
        EXPECT_EQ(announcement->my_unit, &unit);
        // Single-digit ids are padded to two digits: 7 gives monument_07 and 16 gives monument_16.
        EXPECT_EQ(At("NewUnit/Image_Item").GetComponent<lm::Image>()->sprite,
                  "monument_" + std::string(id < 10 ? "0" : "") + std::to_string(id));
        game->Tap(At("NewUnit/Button_Okay"));
        EXPECT_EQ(gui->CURRENTSCREENNAME(), ScreenName::MainMenu);
    }
}

TEST_F(ScreensOnTheGame, ScreenViewsAreTheScreensTheStackShowsAlsoAfterASceneReload) {
    // Moves past the start-up period, in which shown screens are not reported; otherwise the count
    // below would be zero.
    game->Seconds(6);
    auto& analytics = game->analytics();
    analytics.Clear();
    gui->OpenScreenExplicitly(ScreenName::Settings);
    gui->Back();
    // Opening Settings is the one view recorded; going back adds no event.
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].name, "Settings");

    analytics.Clear();
    game->engine().RequestSceneReload();  // every screen is built shown again
    game->Frames(3);
    // From here on only the recorder is read. `gui` was taken before the reload and belongs to the
    // old scene.
    for (const auto& e : analytics.Events()) {
        ScreenName ignored;
        // Events whose names are not screen names are passed over, since a reload may record
        // others. The parsed value itself is not needed.
        if (TryParseScreenName(e.name, ignored)) {
            EXPECT_EQ(e.name, "MainMenu") << "only the screen the stack shows";
        }
    }
}

TEST(UpperCase, CoversTheInterfaceScriptsAndKeepsWhatItCannotRead) {
    // Most letters keep their encoded length, but the mapping is not always a fixed offset: ÿ is
    // U+00FF and its capital Ÿ is U+0178, in another block. Arabic and Chinese have no letter
    // case, and bytes that are not valid UTF-8 come out unchanged.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Torre de Belém", "TORRE DE BELÉM"},
        {"ñandú çà ÿ", "ÑANDÚ ÇÀ Ÿ"},
        {"Straße", "STRAßE"},  // no single capital
        {"Храм Василия", "ХРАМ ВАСИЛИЯ"},
        {"ακρόπολη", "ΑΚΡΌΠΟΛΗ"},
        {"łódź", "ŁÓDŹ"},
        {"برج خليفة", "برج خليفة"},
        {"长城 abc", "长城 ABC"},
        {"bad \xff\xfe bytes \xc3", "BAD \xff\xfe BYTES \xc3"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ToUpperText(c.in), c.out) << c.in;
}

// A screen shown before 5 s of game time is start-up, not a view.
TEST(ScreenViews, AreReportedFromTheFifthSecondOn) {
    struct Case {
        double shownAt;
        bool reported;
    } cases[] = {{4.9, false}, {5.0, true}, {7.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownAt);
        // Each case gets its own engine, so game time starts from zero and the single frame below
        // decides it.
        lm::Engine engine(lm::MakeHeadlessServices());
        lm::Scene& scene = engine.scene();
        scene.BeginBuild();
        engine.prefs().SetInt("USERCONSENT", 1);  // analytics only flow with consent
        scene.CreateObject("PXServices")->AddComponent<landmark::PXUtilities>();
        lm::GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<lm::Canvas>();
        lm::GameObject* store = scene.CreateObject("Store", canvas);
        store->AddComponent<Screen>()->screenName = ScreenName::Store;
        // Hidden before the build ends, so the first showing is the one made on purpose once the
        // time has been set.
        store->SetActive(false);
        scene.EndBuild();
        engine.Frame(c.shownAt);  // one frame: game time is exactly shownAt
        ASSERT_NEAR(engine.time().time, c.shownAt, 1e-5);
        // The cast depends on the headless services supplying a recorder as their analytics.
        auto& analytics = static_cast<lm::AnalyticsRecorder&>(engine.analytics());
        // Drops whatever start-up recorded, so the counts below belong to the two showings of the
        // store alone.
        analytics.Clear();
        store->SetActive(true);
        const bool reported =
            !analytics.Events().empty() && analytics.Events().back().name == "Store";
        EXPECT_EQ(reported, c.reported);
        // Each showing reports again.
        store->SetActive(false);
        store->SetActive(true);
        // Two showings give two events from the fifth second on, and none at 4.9 s, where hiding
        // and showing the store again does not get round the limit.
        EXPECT_EQ(analytics.Events().size(), c.reported ? 2u : 0u);
    }
}

}  // namespace
}  // namespace Pexlund::UI
