// End-to-end scenarios of the whole game, played through the landmark-sim binary as QA would:
// the first tutorial, crates up to a full board and back, a merge chain to a first unlock, and
// a restart (and a new process) on the same store.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "sim/SimScenarioHelpers.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

using namespace testing;

std::string TypeOf(const json& state, int n) {
    return SlotEntry(state, n)["type"];
}
std::string Top(const json& state) {
    return state["screens"].empty() ? "" : state["screens"].back().get<std::string>();
}

// The names of the active children of an object (e.g. the tutorial panel shown).
std::vector<std::string> ActiveChildren(SimProcess& sim, const std::string& path) {
    std::vector<std::string> names;
    const json tree = sim.Ok({{"op", "tree"}, {"path", path}, {"depth", 1}})["tree"];
    for (const json& c : tree["children"])
        if (c["active"] == true) names.push_back(c["name"]);
    return names;
}
bool Active(SimProcess& sim, const std::string& path) {
    return sim.Ok({{"op", "tree"}, {"path", path}, {"depth", 0}})["tree"]["active"] == true;
}

std::vector<json> EventsNamed(SimProcess& sim, const std::string& name) {
    std::vector<json> out;
    const json events = sim.Ok({{"op", "events"}})["events"];
    for (const json& e : events)
        if (e["name"] == name) out.push_back(e);
    return out;
}

// A saved game with both tutorials done and these items from slot 1 on (-1: empty), written
// with the record names the game reports, then a restart onto it.
json PresetAndRestart(SimProcess& sim, const std::vector<int>& items, int highest) {
    const json before = State(sim);
    const std::string player = before["records"]["player"];
    SetInt(sim, "TUT_1_COMPLETE", 1);
    SetInt(sim, "TUT_2_COMPLETE", 1);
    SetInt(sim, "highestUnitUnlocked" + player, highest);
    for (int id = 1; id <= highest; ++id) SetInt(sim, "unitStatus" + std::to_string(id), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string record = SlotEntry(before, static_cast<int>(i) + 1)["record"];
        SetInt(sim, "slotType" + record, items[i] >= 0 ? 1 : 0);  // stored form: 1 is an item
        if (items[i] >= 0) SetInt(sim, "slotUnitID" + record, items[i]);
    }
    sim.Ok({{"op", "restart"}});
    Advance(sim, 1);
    return State(sim);
}

TEST(SimScenario, FirstTutorialFromCrateToTheLastPanel) {
    SimProcess sim(Args());
    Advance(sim, 1);
    json s = State(sim);
    EXPECT_EQ(s["tutorial"]["tut1InProgress"], true);
    EXPECT_EQ(s["tutorial"]["tut1"], false);
    EXPECT_EQ(ActiveChildren(sim, "Canvas_Tutorial"), std::vector<std::string>{"Tut1_Panel_0"});
    const std::vector<int> firstCrate = SlotsOfType(s, "Box");
    ASSERT_EQ(firstCrate.size(), 1u) << s["slots"].dump();

    // Step 1: the hint over the crate opens it.
    json tap = sim.Ok({{"op", "tap"}, {"path", "Tutorial_HintSlot"}});
    EXPECT_EQ(tap["hit"], "Canvas_Tutorial/Tut1_Panel_0/Tutorial_HintSlot");
    Advance(sim, 0.5);
    s = State(sim);
    EXPECT_EQ(TypeOf(s, firstCrate[0]), "Unit");
    EXPECT_EQ(UnitOf(s, firstCrate[0]), 0);
    EXPECT_EQ(ActiveChildren(sim, "Canvas_Tutorial"), std::vector<std::string>{"Tut1_Panel_1"});

    // Step 2: the crate button drops a crate at once.
    EXPECT_EQ(sim.Ok({{"op", "tap"}, {"path", "Button_Box"}})["hit"],
              "Canvas_Main/MainMenu/CrateArea/Button_Box");
    Advance(sim, 0.5);
    s = State(sim);
    const std::vector<int> secondCrate = SlotsOfType(s, "Box");
    ASSERT_EQ(secondCrate.size(), 1u) << s["slots"].dump();
    EXPECT_EQ(ActiveChildren(sim, "Canvas_Tutorial"), std::vector<std::string>{"Tut1_Panel_2"});

    // Step 3: open it and merge the two items: the first unlock is announced.
    sim.Ok({{"op", "tap"}, {"slot", secondCrate[0]}});
    Advance(sim, 0.5);
    EXPECT_EQ(UnitOf(State(sim), secondCrate[0]), 0);
    sim.Ok({{"op", "drag"}, {"from", secondCrate[0]}, {"to", firstCrate[0]}});
    Advance(sim, 0.5);
    s = State(sim);
    EXPECT_EQ(UnitOf(s, firstCrate[0]), 1);
    EXPECT_EQ(TypeOf(s, secondCrate[0]), "Empty");
    EXPECT_EQ(s["highestUnitUnlocked"], 1);
    EXPECT_EQ(Top(s), "NewUnit");
    EXPECT_EQ(s["tutorial"]["tut1"], false) << "the tutorial waits for the announcement to close";

    // Closing it completes the tutorial; its last panel pauses the game.
    sim.Ok({{"op", "tap"}, {"path", "NewUnit/Button_Okay"}});
    Advance(sim, 0.2);
    s = State(sim);
    EXPECT_EQ(s["screens"], json::array({"MainMenu"}));
    EXPECT_EQ(s["tutorial"]["tut1"], true);
    EXPECT_EQ(s["timeScale"], 0);
    const std::vector<std::string> last = ActiveChildren(sim, "Canvas_Tutorial");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].rfind("Tut1_Panel_", 0), 0u) << last[0];
    const json coins = s["coins"];
    Advance(sim, 5);
    EXPECT_EQ(State(sim)["coins"], coins) << "nothing pays while the game is paused";

    sim.Ok({{"op", "tap"}, {"path", last[0] + "/Button_Next"}});
    Advance(sim, 0.2);
    s = State(sim);
    EXPECT_EQ(s["timeScale"], 1);
    EXPECT_EQ(s["tutorial"]["tut1InProgress"], false);
    EXPECT_EQ(s["tutorial"]["tut2InProgress"], true);
    EXPECT_TRUE(ActiveChildren(sim, "Canvas_Tutorial").empty());
    EXPECT_EQ(sim.Ok({{"op", "prefs"}})["prefs"]["TUT_1_COMPLETE"],
              (json{{"type", "int"}, {"value", 1}}));
    EXPECT_EQ(EventsNamed(sim, "Tutorial1Completed").size(), 1u);
}

// However the first-run question is answered, the tutorial's first crate stands in its slot
// and a tap on that slot reaches the hint: the crate dropped while the question held time still
// falls once time runs (it used to stay 258 units above its slot, under the tutorial's backdrop).
TEST(SimScenario, TheFirstCrateSitsInItsSlotHoweverConsentIsAnswered) {
    for (const char* answer : {"--consent yes", "Button_Accept", "Button_Decline"}) {
        SCOPED_TRACE(answer);
        const bool byTap = std::string(answer).rfind("Button_", 0) == 0;
        SimProcess sim(byTap ? Args({SimProcess::kAskForConsent}) : Args({"--consent", "yes"}));
        Advance(sim, 1);
        if (byTap) Tap(sim, answer);
        Advance(sim, 2);
        const std::vector<int> crate = SlotsOfType(State(sim), "Box");
        ASSERT_EQ(crate.size(), 1u);
        const std::string slot = "GridSlot - (" + std::to_string(crate[0]) + ")";
        const json tree = sim.Ok({{"op", "tree"}, {"path", slot}, {"depth", 1}})["tree"];
        const json& box = tree["children"].back();
        ASSERT_EQ(box["name"].get<std::string>().rfind("Crate", 0), 0u) << box.dump();
        const double slotCentre = tree["rect"][1].get<double>() + tree["rect"][3].get<double>() / 2;
        const double crateCentre = box["rect"][1].get<double>() + box["rect"][3].get<double>() / 2;
        EXPECT_NEAR(crateCentre, slotCentre, 40) << box.dump();
        EXPECT_EQ(sim.Ok({{"op", "tap"}, {"slot", crate[0]}})["hit"],
                  "Canvas_Tutorial/Tut1_Panel_0/Tutorial_HintSlot");
    }
}

TEST(SimScenario, CratesFillTheBoardThenAFreedSlotRestartsTheCountdown) {
    SimProcess sim(Args());
    json s = PresetAndRestart(sim, {-1, -1, -1, -1, -1, -1}, 0);
    ASSERT_EQ(s["slots"].size(), 6u);
    EXPECT_EQ(s["crateTimer"]["running"], true);
    sim.Ok({{"op", "events"}});

    Advance(sim, 61);  // one crate every 10 s
    s = State(sim);
    EXPECT_EQ(SlotsOfType(s, "Box").size(), 6u) << s["slots"].dump();
    for (const json& slot : s["slots"]) {
        EXPECT_EQ(slot["box"], "Normal");
        EXPECT_EQ(slot["boxLevel"], 0);
    }
    EXPECT_EQ(s["crateTimer"]["running"], false);
    EXPECT_EQ(s["crateTimer"]["remaining"], 10);
    EXPECT_TRUE(Active(sim, "Button_Box/Text_Full"));
    EXPECT_EQ(sim.Ok({{"op", "text"}, {"path", "Button_Box/Text_Full"}})["text"], "BOARD FULL!");
    const std::vector<json> dropped = EventsNamed(sim, "BoxDropped");
    ASSERT_EQ(dropped.size(), 6u);
    EXPECT_EQ(dropped[0]["parameters"], (json{{"Type", "NormalBox0"}}));

    // A tap on the button of a full board leaves the countdown alone.
    sim.Ok({{"op", "tap"}, {"path", "Button_Box"}});
    Advance(sim, 3);
    s = State(sim);
    EXPECT_EQ(s["crateTimer"]["remaining"], 10);
    EXPECT_EQ(SlotsOfType(s, "Box").size(), 6u);

    // Open two crates and merge them: one slot frees, the countdown starts from the full interval.
    sim.Ok({{"op", "tap"}, {"slot", 1}});
    sim.Ok({{"op", "tap"}, {"slot", 2}});
    Advance(sim, 0.5);
    s = State(sim);
    ASSERT_EQ(UnitOf(s, 1), 0);
    ASSERT_EQ(UnitOf(s, 2), 0);
    sim.Ok({{"op", "drag"}, {"from", 1}, {"to", 2}});
    Advance(sim, 0.5);
    s = State(sim);
    EXPECT_EQ(TypeOf(s, 1), "Empty");
    EXPECT_EQ(UnitOf(s, 2), 1);
    EXPECT_EQ(s["crateTimer"]["running"], true);
    EXPECT_GT(s["crateTimer"]["remaining"].get<double>(), 9);
    EXPECT_FALSE(Active(sim, "Button_Box/Text_Full"));

    Advance(sim, 10);
    s = State(sim);
    EXPECT_EQ(TypeOf(s, 1), "Box") << "the only free slot takes the next crate";
    EXPECT_EQ(s["crateTimer"]["running"], false);
}

TEST(SimScenario, MergeChainUnlocksEachLevelOnceAndEarnsExperience) {
    SimProcess sim(Args());
    json s = PresetAndRestart(sim, {0, 0, 0, 0}, 0);
    const int startValue = s["level"]["value"];
    sim.Ok({{"op", "events"}});

    sim.Ok({{"op", "drag"}, {"from", 1}, {"to", 2}});  // 0 + 0 -> 1, first time
    Advance(sim, 0.5);
    s = State(sim);
    EXPECT_EQ(UnitOf(s, 2), 1);
    EXPECT_EQ(s["highestUnitUnlocked"], 1);
    EXPECT_EQ(Top(s), "NewUnit");
    std::vector<json> unlocked = EventsNamed(sim, "ItemUnlocked");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0]["parameters"], (json{{"ItemID", "1"}}));
    sim.Ok({{"op", "tap"}, {"path", "NewUnit/Button_Okay"}});
    Advance(sim, 0.3);
    EXPECT_EQ(Top(State(sim)), "MainMenu");

    sim.Ok({{"op", "drag"}, {"from", 3}, {"to", 4}});  // 0 + 0 -> 1 again: no announcement
    Advance(sim, 0.5);
    s = State(sim);
    EXPECT_EQ(UnitOf(s, 4), 1);
    EXPECT_EQ(Top(s), "MainMenu");
    EXPECT_TRUE(EventsNamed(sim, "ItemUnlocked").empty());

    sim.Ok({{"op", "drag"}, {"from", 4}, {"to", 2}});  // 1 + 1 -> 2, first time
    Advance(sim, 2);                                   // the experience particles arrive
    s = State(sim);
    EXPECT_EQ(UnitOf(s, 2), 2);
    EXPECT_EQ(SlotsOfType(s, "Unit"), std::vector<int>{2});
    EXPECT_EQ(s["highestUnitUnlocked"], 2);
    EXPECT_EQ(Top(s), "NewUnit");
    unlocked = EventsNamed(sim, "ItemUnlocked");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0]["parameters"], (json{{"ItemID", "2"}}));
    EXPECT_TRUE(s["level"]["index"].get<int>() > 0 || s["level"]["value"].get<int>() > startValue)
        << "merges earn experience: " << s["level"].dump();
    const json prefs = sim.Ok({{"op", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["unitStatus2"]["value"], 0) << "item 2 is stored as unlocked";
    EXPECT_GT(s["coinsPerSec"].get<double>(), 0);
}

TEST(SimScenario, RestartAndANewProcessKeepTheStore) {
    lm::test::TempDirectory dir;
    json saved;
    {
        SimProcess sim(Args({"--data-dir", dir.Path().string()}));
        json s = PresetAndRestart(sim, {3, 5, -1, 3}, 5);
        sim.Ok({{"op", "drag"}, {"from", 1}, {"to", 4}});  // 3 + 3 -> 4
        Advance(sim, 20);
        saved = State(sim);
        EXPECT_EQ(UnitOf(saved, 4), 4);
        EXPECT_GT(saved["coins"].get<double>(), 0);

        sim.Ok({{"op", "restart"}});
        Advance(sim, 1.0 / 60);  // one frame: nothing has paid yet
        s = State(sim);
        EXPECT_EQ(s["launch"], 3);
        EXPECT_EQ(s["coins"], saved["coins"]);
        EXPECT_EQ(s["highestUnitUnlocked"], saved["highestUnitUnlocked"]);
        EXPECT_EQ(s["level"], saved["level"]);
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(TypeOf(s, n), TypeOf(saved, n)) << "slot " << n;
            EXPECT_EQ(UnitOf(s, n), UnitOf(saved, n)) << "slot " << n;
        }
        EXPECT_EQ(sim.CloseAndWait(), 0);  // end of input: killed, nothing saved at exit
    }
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path())) << "a given data directory is kept";

    SimProcess again(Args({"--data-dir", dir.Path().string()}));
    Advance(again, 1.0 / 60);
    const json s = State(again);
    EXPECT_EQ(s["tutorial"]["tut1"], true);
    EXPECT_EQ(s["highestUnitUnlocked"], 5);
    EXPECT_GE(s["coins"].get<double>(), saved["coins"].get<double>());
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(UnitOf(s, n), UnitOf(saved, n)) << "slot " << n;
}

TEST(SimScenario, RestartDuringTheFirstTutorialStartsItOver) {
    SimProcess sim(Args());
    Advance(sim, 1);
    sim.Ok({{"op", "tap"}, {"path", "Tutorial_HintSlot"}});
    sim.Ok({{"op", "tap"}, {"path", "Button_Box"}});
    Advance(sim, 0.5);
    EXPECT_EQ(ActiveChildren(sim, "Canvas_Tutorial"), std::vector<std::string>{"Tut1_Panel_2"});
    sim.Ok({{"op", "restart"}});
    Advance(sim, 1);
    const json s = State(sim);
    EXPECT_EQ(s["tutorial"]["tut1InProgress"], true);
    EXPECT_EQ(ActiveChildren(sim, "Canvas_Tutorial"), std::vector<std::string>{"Tut1_Panel_0"});
    EXPECT_EQ(SlotsOfType(s, "Unit").size(), 0u) << "the board is reset";
    EXPECT_EQ(SlotsOfType(s, "Box").size(), 1u);
}

// Kill while an item is held: the item must be in its slot after the restart. Disabled while
// it fails: during a drag the lifted item's slot writes its derived type ("Empty") to its
// record every frame (Slot::type through GridManager::CoinsPerSec), so a kill loses the item.
TEST(SimScenario, KillWhileDraggingKeepsTheItem) {
    SimProcess sim(Args());
    PresetAndRestart(sim, {3, 5}, 5);
    EXPECT_EQ(sim.Ok({{"op", "drag"}, {"from", 1}, {"to", 4}, {"release", false}})["dragging"], 1);
    EXPECT_EQ(State(sim)["dragging"], 1);
    Advance(sim, 0.5);
    sim.Ok({{"op", "restart"}});
    Advance(sim, 1);
    const json s = State(sim);
    EXPECT_EQ(UnitOf(s, 1), 3);
    EXPECT_EQ(UnitOf(s, 2), 5);
    EXPECT_EQ(s["dragging"], nullptr);
}

TEST(SimScenario, ALongPressShowsTheItemAndATapDoesNot) {
    SimProcess sim(Args());
    PresetAndRestart(sim, {2}, 2);
    const json tap = sim.Ok({{"op", "tap"}, {"slot", 1}});
    EXPECT_NE(tap["hit"].get<std::string>().find("GridSlot - (1)/"), std::string::npos)
        << tap.dump();
    Advance(sim, 0.5);
    EXPECT_EQ(Top(State(sim)), "MainMenu");

    const json press = sim.Ok({{"op", "press"}, {"slot", 1}, {"seconds", 0.6}});
    EXPECT_EQ(press["frames"], 37);  // 36 frames held, one to let go
    Advance(sim, 0.5);
    EXPECT_EQ(Top(State(sim)), "ItemInformation");
    EXPECT_FALSE(sim.Ok({{"op", "text"}, {"path", "ItemInformation/Text_ItemName"}})["text"]
                     .get<std::string>()
                     .empty());
    sim.Ok({{"op", "tap"}, {"path", "ItemInformation/Button_Close"}});
    Advance(sim, 0.5);
    EXPECT_EQ(Top(State(sim)), "MainMenu");
}

TEST(SimScenario, ReleasingAHeldItemWithLowLevelPointerEvents) {
    SimProcess sim(Args());
    PresetAndRestart(sim, {2, -1, 2}, 2);
    EXPECT_EQ(sim.Ok({{"op", "drag"}, {"from", 1}, {"to", 3}, {"release", false}})["dragging"], 1);
    const json slot3 = sim.Ok({{"op", "tree"}, {"path", "GridSlot - (3)"}, {"depth", 0}})["tree"];
    const json window = State(sim)["window"];
    // World (x, y up) to window pixels (y down): the window shows the 1080 x 1920 canvas.
    const double scale = window[0].get<double>() / 1080.0;
    const double x = (slot3["rect"][0].get<double>() + slot3["rect"][2].get<double>() / 2) * scale;
    const double y = window[1].get<double>() -
                     (slot3["rect"][1].get<double>() + slot3["rect"][3].get<double>() / 2) * scale;
    sim.Ok({{"op", "pointer"}, {"up", {x, y}}});
    Advance(sim, 0.5);
    const json s = State(sim);
    EXPECT_EQ(s["dragging"], nullptr);
    EXPECT_EQ(UnitOf(s, 3), 3);
    EXPECT_EQ(TypeOf(s, 1), "Empty");
}

// An hour in the background and an hour with the game closed pay the same earnings and drop
// the same number of crates: the time away is measured from the last heartbeat either way.
TEST(SimScenario, TimeAwayInTheBackgroundAndAcrossARestartGiveTheSame) {
    auto crates = [](const json& s) {
        int n = 0;
        for (const json& slot : s["slots"]) n += slot["type"] == "Box" ? 1 : 0;
        return n;
    };
    json after[2];
    for (int closed = 0; closed < 2; ++closed) {
        SCOPED_TRACE(closed ? "closed" : "in the background");
        SimProcess sim(Args());
        Advance(sim, 1);
        const json before = PresetAndRestart(sim, {3, 4, 5, -1, -1, -1}, 5);
        ASSERT_EQ(before["welcomeBack"], nullptr);
        if (closed) {
            sim.Ok({{"op", "clock"}, {"add", 3600}});
            sim.Ok({{"op", "restart"}});
        } else {
            sim.Ok({{"op", "pause"}});
            sim.Ok({{"op", "clock"}, {"add", 3600}});
            sim.Ok({{"op", "resume"}});
        }
        Advance(sim, 0.5);
        after[closed] = State(sim);
        ASSERT_NE(after[closed]["welcomeBack"], nullptr);
        // From the last heartbeat: up to a second before the game left.
        const double perSec = before["coinsPerSec"].get<double>();
        const double reward = after[closed]["welcomeBack"]["reward"].get<double>();
        EXPECT_GE(reward, 3600 * perSec * (1 - 1e-6));
        EXPECT_LE(reward, 3601 * perSec * (1 + 1e-6));
        EXPECT_EQ(crates(after[closed]), 3) << "an hour of crates on the three free slots";
        EXPECT_EQ(after[closed]["boost"]["multiplier"], 1);
    }
    EXPECT_EQ(after[0]["welcomeBack"], after[1]["welcomeBack"]);
}

}  // namespace
}  // namespace landmark
