// The simulator's parts that need no game: object paths over a small scene, the command line,
// the severable store view and the number format of replies.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/json/Json.h"
#include "sim/HeadlessPlatform.h"
#include "sim/ObjectPath.h"
#include "sim/SeverablePreferenceStore.h"
#include "sim/SimCommandLine.h"
#include "sim/SimJson.h"

namespace landmark {
namespace {

// Canvas / Store (inactive) / Panel / Button_Close
//        / Settings         / Panel / Button_Close
//        / Settings (a second, inactive copy) / Button_Close
//        / Deep / A / B / Target
class ObjectPathTest : public ::testing::Test {
  protected:
    // Googletest makes a new fixture for each test, so a test may switch screens on and off
    // without affecting the next one. The tree holds three Button_Close, two Settings and two
    // Panel objects, and at the end just one of each is active in the hierarchy.
    void SetUp() override {
        engine = std::make_unique<lm::Engine>(lm::MakeHeadlessServices());
        lm::Scene& s = engine->scene();
        lm::GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<lm::Canvas>();
        store = s.CreateObject("Store", canvas);
        // The inner call runs first: Panel is created under Store, then serves as the parent of
        // Button_Close.
        storeClose = s.CreateObject("Button_Close", s.CreateObject("Panel", store));
        settings = s.CreateObject("Settings", canvas);
        settingsClose = s.CreateObject("Button_Close", s.CreateObject("Panel", settings));
        lm::GameObject* copy = s.CreateObject("Settings", canvas);
        s.CreateObject("Button_Close", copy);
        // Switching off the parent is enough: the button keeps its own flag but stops being active
        // in the hierarchy. The same holds for the Panel and button under Store.
        copy->SetActive(false);
        store->SetActive(false);
        target = s.CreateObject(
            "Target", s.CreateObject("B", s.CreateObject("A", s.CreateObject("Deep", canvas))));
    }
    // On success the result carries the object; on failure the object is null and the error text
    // says why.
    ObjectPath::Result Resolve(const std::string& path) {
        return ObjectPath::Resolve(engine->scene(), path);
    }

    std::unique_ptr<lm::Engine> engine;
    // Plain pointers into the scene held by the engine, so they must not be used once the engine
    // is gone. The second Settings object has no field, since the tests only need it as a rival
    // match.
    lm::GameObject *store = nullptr, *storeClose = nullptr, *settings = nullptr,
                   *settingsClose = nullptr, *target = nullptr;
};

// Each name may be any number of levels below the one before it: "Canvas/A/Target" skips both Deep
// and B, yet finds the same object as the full path.
TEST_F(ObjectPathTest, NamesMatchDescendantsAtAnyDepth) {
    EXPECT_EQ(Resolve("Target").object, target);
    EXPECT_EQ(Resolve("Deep/Target").object, target);
    EXPECT_EQ(Resolve("Canvas/A/Target").object, target);
    EXPECT_EQ(Resolve("Canvas/Deep/A/B/Target").object, target);
    // An inactive object is found when it is the only match (it may be inspected, not tapped).
    EXPECT_EQ(Resolve("Store/Button_Close").object, storeClose);
    EXPECT_FALSE(Resolve("Store/Button_Close").object->activeInHierarchy());
}

TEST_F(ObjectPathTest, SeveralMatchesWithOneActiveMeanTheActiveOne) {
    // Three objects are called Button_Close; only the Settings screen's is active.
    EXPECT_EQ(Resolve("Button_Close").object, settingsClose);
    // Two objects are called Settings; the active one is meant, and its button with it.
    EXPECT_EQ(Resolve("Settings/Button_Close").object, settingsClose);
}

TEST_F(ObjectPathTest, AmbiguityAndAbsenceAreErrorsThatSayWhy) {
    // Both screens shown: two active Panels, and the error lists them with their full paths.
    store->SetActive(true);
    // The inactive copy of Settings has its button directly beneath it and no Panel, so the count
    // here is 2, not 3.
    ObjectPath::Result both = Resolve("Panel");
    EXPECT_EQ(both.object, nullptr);
    EXPECT_NE(both.error.find("names 2 objects"), std::string::npos) << both.error;
    EXPECT_NE(both.error.find("2 of them active"), std::string::npos) << both.error;
    EXPECT_NE(both.error.find("'Canvas/Store/Panel' (active)"), std::string::npos) << both.error;
    EXPECT_NE(both.error.find("'Canvas/Settings/Panel' (active)"), std::string::npos) << both.error;

    store->SetActive(false);
    settings->SetActive(false);  // now no Button_Close is active: three inactive candidates
    ObjectPath::Result none = Resolve("Button_Close");
    EXPECT_EQ(none.object, nullptr);
    EXPECT_NE(none.error.find("none of them active"), std::string::npos) << none.error;

    // Each row pairs a path with a fragment its error must contain. Store is inactive by now, yet
    // "Store/Nothing" still gets past its first name, so the complaint is about the second.
    struct Case {
        const char* path;
        const char* part;
    } cases[] = {
        {"", "empty"},
        {"Store//Panel", "empty name"},
        {"/Store", "empty name"},
        {"Store/", "empty name"},
        {"Nothing", "no object named 'Nothing' in the scene"},
        {"Store/Nothing", "no object named 'Nothing' under 'Store'"},
        {"Target/Deep", "no object named 'Deep' under 'Target'"},  // names go downwards only
    };
    for (const Case& c : cases) {
        ObjectPath::Result r = Resolve(c.path);
        EXPECT_EQ(r.object, nullptr) << c.path;
        EXPECT_NE(r.error.find(c.part), std::string::npos) << c.path << ": " << r.error;
    }
}

TEST(SimCommandLine, ParsesEveryOptionAndRefusesBadOnes) {
    SimCommandLine::Result ok =
        SimCommandLine::Parse({"--data-dir", "/tmp/x", "--seed", "42", "--clock",
                               "2026-02-03T04:05:06", "--fps", "30", "--script", "s.jsonl"});
    // A failed parse ends the test here, because the checks below would otherwise read options
    // that were never filled in.
    ASSERT_TRUE(ok) << ok.error;
    EXPECT_EQ(ok.options.dataDir, "/tmp/x");
    EXPECT_EQ(ok.options.seed, 42u);
    // The clock is optional and the next line dereferences it, so its presence has to be asserted
    // first.
    ASSERT_TRUE(ok.options.clock);
    EXPECT_EQ(*ok.options.clock, (lm::DateTime{2026, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ok.options.fps, 30);
    EXPECT_TRUE(ok.options.fpsGiven);
    EXPECT_EQ(ok.options.scriptPath, "s.jsonl");
    EXPECT_FALSE(ok.options.bot);

    SimCommandLine::Result sweep =
        SimCommandLine::Parse({"--sweep", "s.json", "--out", "dir", "--jobs", "3"});
    ASSERT_TRUE(sweep) << sweep.error;
    EXPECT_EQ(sweep.options.sweepFile, "s.json");
    EXPECT_EQ(sweep.options.outDir, "dir");
    EXPECT_EQ(sweep.options.jobs, 3);
    EXPECT_FALSE(sweep.options.processes);
    // The option --report takes several folders and stops at the next option: "a" and "b/c" are
    // collected, while --out starts an option of its own.
    SimCommandLine::Result gathered =
        SimCommandLine::Parse({"--sweep", "s.json", "--report", "a", "b/c", "--out", "dir"});
    ASSERT_TRUE(gathered) << gathered.error;
    EXPECT_EQ(gathered.options.reportDirs, (std::vector<std::string>{"a", "b/c"}));
    EXPECT_EQ(gathered.options.outDir, "dir");
    SimCommandLine::Result defaults = SimCommandLine::Parse(std::vector<std::string>{});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults.options.seed, 1u);
    EXPECT_EQ(defaults.options.fps, 60);
    // With fps at 60 either way, this flag is what tells a default from an explicit "--fps 60".
    EXPECT_FALSE(defaults.options.fpsGiven);
    EXPECT_FALSE(defaults.options.clock);
    EXPECT_TRUE(defaults.options.dataDir.empty());

    SimCommandLine::Result bot =
        SimCommandLine::Parse({"--bot", "--hours", "1.5", "--csv", "t.csv", "--seed", "7"});
    ASSERT_TRUE(bot) << bot.error;
    EXPECT_TRUE(bot.options.bot);
    EXPECT_DOUBLE_EQ(bot.options.hours, 1.5);
    EXPECT_EQ(bot.options.csvPath, "t.csv");

    // Each row is a whole command line that must be refused. "12abc" shows that a number has to
    // use up its entire argument, and "nan" needs care because every ordered comparison with it is
    // false, so a test like hours <= 0 would let it through.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "12abc"},
        {"--fps", "0"},
        {"--fps", "100000"},
        {"--clock", "2026-02-03 04:05:06"},
        {"--clock", "tomorrow"},
        {"--data-dir", ""},
        {"--frobnicate"},
        {"--bot"},  // hours missing
        {"--bot", "--hours", "0"},
        {"--bot", "--hours", "nan"},
        {"--hours", "1"},  // bot options without --bot
        {"--bot", "--hours", "1", "--script", "x"},
        {"--sweep", "s.json"},  // no --out
        {"--out", "dir"},       // sweep options without --sweep
        {"--sweep", "s.json", "--out", "dir", "--jobs", "0"},
        {"--sweep", "s.json", "--out", "dir", "--bot", "--hours", "1"},
        {"--plan"},                                         // without --sweep
        {"--sweep", "s.json", "--out", "dir", "--report"},  // no folder
        {"--sweep", "s.json", "--out", "dir", "--report", "--plan"},
        {"--sweep", "s.json", "--out", "dir", "--plan", "--report", "a"},
        {"--sweep", "s.json", "--out", "dir", "--plan", "--jobs", "2"},
        {"--sweep", "s.json", "--out", "dir", "--report", "a", "--processes"},
    };
    for (const auto& args : bad) {
        SimCommandLine::Result r = SimCommandLine::Parse(args);
        // Joined only to name the failing command line in the test output.
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_FALSE(r) << joined;
        EXPECT_FALSE(r.error.empty()) << joined;
    }
}

TEST(SeverablePreferenceStore, AfterSeverNothingIsWrittenAndReadsGoOn) {
    // Declared before the view that wraps it, so it is destroyed after the view.
    lm::MemoryPreferenceStore target;
    target.SetInt("kept", 1);
    SeverablePreferenceStore view(target);
    view.SetString("before", "yes");
    // The dividing point: the write above must reach the target, while the four calls below, one
    // of each kind of change, must not.
    view.Sever();
    view.SetInt("kept", 2);
    view.SetFloat("after", 1.5f);
    view.DeleteKey("before");
    view.DeleteAll();
    EXPECT_EQ(target.GetInt("kept"), 1);
    // The view also reads 1, so a dropped write is not remembered in the view either.
    EXPECT_EQ(view.GetInt("kept"), 1);
    // This one value proves two things: the write made before Sever arrived, and neither DeleteKey
    // nor DeleteAll removed it afterwards.
    EXPECT_EQ(target.GetString("before"), "yes");
    EXPECT_FALSE(target.HasKey("after"));
}

// Widened to double, 12.3f is about 12.3000001907, and printing that would fill replies with noise
// digits. The expected text is the shortest that still reads back as the same float.
TEST(SimJson, FloatsAreWrittenAsTheirShortestForm) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{12.3f, "12.3"}, {0.1f, "0.1"},        {1000.0f, "1000"},
                 {-2.5f, "-2.5"}, {3.4e38f, "3.4e+38"}, {1e-7f, "1e-07"}};
    for (const Case& c : cases) {
        const std::string text = SimJson::Float(c.value).dump();
        EXPECT_EQ(text, c.text);
        // Exact equality is intended: parsing the text must give back the identical float, even
        // near the top of the range at 3.4e38.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
    }
    // JSON has no way to write infinity as a number, so it becomes null.
    EXPECT_TRUE(SimJson::Float(std::numeric_limits<float>::infinity()).is_null());
}

}  // namespace
}  // namespace landmark
