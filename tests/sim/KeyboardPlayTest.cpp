// The game played by keys only, through landmark-sim's `key` op, as a player without a pointer
// plays it: the first tutorial and its merge, moving, swapping and putting back an item, the
// trash can, the item's information, dialogs taking and giving back the focus, and the ring
// that shows only while keys are used.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sim/SimScenarioHelpers.h"

namespace landmark {
namespace {

using namespace testing;

std::string SlotPath(int n) {
    return "Canvas_Main/MainMenu/BoardArea/BoardGrid/GridSlot - (" + std::to_string(n) + ")";
}

json Key(SimProcess& sim, const std::string& name, bool shift = false) {
    json request = {{"op", "key"}, {"name", name}};
    if (shift) request["shift"] = true;
    return sim.Ok(request);
}

std::string Focus(SimProcess& sim) {
    const json f = State(sim)["focus"];
    return f["path"].is_string() ? f["path"].get<std::string>() : "";
}

std::vector<float> CenterOf(SimProcess& sim, const std::string& path) {
    const json r = sim.Ok({{"op", "tree"}, {"path", path}, {"depth", 0}})["tree"]["rect"];
    return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Tab until the focus is on the control whose path ends with `path`, or for a slot's path
// anywhere on the board; fails after a round.
void TabTo(SimProcess& sim, const std::string& path) {
    const bool board = path.find("GridSlot") != std::string::npos;
    for (int i = 0; i < 30; ++i) {
        const std::string f = Key(sim, "Tab")["path"];
        if (EndsWith(f, path) || (board && f.find("GridSlot") != std::string::npos)) return;
    }
    FAIL() << "Tab never reached " << path;
}

// With the focus on the board: the arrow keys towards slot n until it is focused.
void ArrowsTo(SimProcess& sim, int n) {
    const std::string target = SlotPath(n);
    const std::vector<float> to = CenterOf(sim, target);
    for (int i = 0; i < 20; ++i) {
        const std::string at = Focus(sim);
        if (at == target) return;
        const std::vector<float> from = CenterOf(sim, at);
        const float dx = to[0] - from[0], dy = to[1] - from[1];
        if (std::fabs(dx) > std::fabs(dy))
            Key(sim, dx > 0 ? "ArrowRight" : "ArrowLeft");
        else
            Key(sim, dy > 0 ? "ArrowUp" : "ArrowDown");
    }
    FAIL() << "the arrows never reached slot " << n << " (at " << Focus(sim) << ")";
}

std::string Top(const json& state) {
    return state["screens"].back();
}

// A saved game past both tutorials with these items from slot 1 on (-1: empty), at a level
// index, then a restart onto it.
void Preset(SimProcess& sim, const std::vector<int>& items, int levelIndex) {
    Advance(sim, 0.1);
    const json before = State(sim);
    const std::string player = before["records"]["player"];
    SetInt(sim, "TUT_1_COMPLETE", 1);
    SetInt(sim, "TUT_2_COMPLETE", 1);
    SetInt(sim, "USERCONSENT", 1);  // the tutorial's reset of the first launch took the answer
    SetInt(sim, "currentPlayerLevelIndex" + player, levelIndex);
    SetInt(sim, "highestUnitUnlocked" + player, 6);
    for (int id = 1; id <= 6; ++id) SetInt(sim, "unitStatus" + std::to_string(id), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string record = SlotEntry(before, static_cast<int>(i) + 1)["record"];
        SetInt(sim, "slotType" + record, items[i] >= 0 ? 1 : 0);
        if (items[i] >= 0) SetInt(sim, "slotUnitID" + record, items[i]);
    }
    sim.Ok({{"op", "restart"}});
    Advance(sim, 1);
}

TEST(KeyboardPlay, TheFirstTutorialAndItsMergeByKeysOnly) {
    SimProcess sim(Args());
    Advance(sim, 1);
    EXPECT_EQ(State(sim)["focus"]["ring"], false) << "no ring before the first key";

    // Step 1: the only thing to tap is the hint over the crate; its text now names the key.
    EXPECT_EQ(Key(sim, "Tab")["path"], "Canvas_Tutorial/Tut1_Panel_0/Tutorial_HintSlot");
    EXPECT_EQ(Text(sim, "Tut1_Panel_0/Text_Body"),
              "A CRATE HAS ARRIVED ON YOUR LAND. PRESS ENTER TO OPEN IT!");
    const int first = SlotsOfType(State(sim), "Box").at(0);
    Key(sim, "Enter");
    Advance(sim, 0.5);
    EXPECT_EQ(UnitOf(State(sim), first), 0);

    // Step 2: the crate button, behind the spotlight, is the one control left: the focus moved
    // there by itself.
    Advance(sim, 0.3);
    EXPECT_EQ(Focus(sim), "Canvas_Main/MainMenu/CrateArea/Button_Box");
    EXPECT_EQ(Text(sim, "Tut1_Panel_1/Text_Body"),
              "PRESS ENTER ON THE CRATE BUTTON TO GET ANOTHER CRATE!");
    Key(sim, "Space");  // the second key of a button
    Advance(sim, 0.5);
    const std::vector<int> crates = SlotsOfType(State(sim), "Box");
    ASSERT_EQ(crates.size(), 1u);
    const int second = crates[0];

    // Step 3: open the crate, pick one item up, carry it onto the other, drop it: a merge.
    TabTo(sim, SlotPath(second));
    ArrowsTo(sim, second);
    Key(sim, "Enter");
    Advance(sim, 0.5);
    EXPECT_EQ(UnitOf(State(sim), second), 0);
    Key(sim, "Enter");
    EXPECT_EQ(State(sim)["focus"]["holding"], second);
    EXPECT_EQ(State(sim)["dragging"], second) << "the keys hold the item as a drag does";
    ArrowsTo(sim, first);
    Key(sim, "Enter");
    Advance(sim, 0.5);
    json s = State(sim);
    EXPECT_EQ(UnitOf(s, first), 1);
    EXPECT_EQ(SlotEntry(s, second)["type"], "Empty");
    EXPECT_EQ(s["highestUnitUnlocked"], 1);
    ASSERT_EQ(Top(s), "NewUnit");
    EXPECT_EQ(s["focus"]["path"].get<std::string>().rfind("Canvas_Screens/NewUnit/", 0), 0u)
        << "the focus went into the announcement: " << s["focus"].dump();

    // Closing the announcement (Escape) brings the focus back to the slot it came from.
    Key(sim, "Escape");
    Advance(sim, 0.2);
    s = State(sim);
    EXPECT_EQ(s["screens"], json::array({"MainMenu"}));
    EXPECT_EQ(s["tutorial"]["tut1"], true);
    // The last panel's button is the one control now.
    Advance(sim, 0.3);
    EXPECT_EQ(Focus(sim).find("Button_Next") != std::string::npos, true) << Focus(sim);
    Key(sim, "Enter");
    Advance(sim, 0.2);
    s = State(sim);
    EXPECT_EQ(s["tutorial"]["tut1InProgress"], false);
    EXPECT_EQ(s["timeScale"], 1);
}

TEST(KeyboardPlay, MoveSwapPutBackAndMergeGoThroughTheDrag) {
    SimProcess sim(Args());
    Preset(sim, {2, 5, -1, 2, -1, -1}, 0);
    TabTo(sim, SlotPath(1));
    ArrowsTo(sim, 1);

    // Swap: item 2 carried onto item 5.
    Key(sim, "Enter");
    ArrowsTo(sim, 2);
    Key(sim, "Enter");
    json s = State(sim);
    EXPECT_EQ(UnitOf(s, 1), 5);
    EXPECT_EQ(UnitOf(s, 2), 2);
    EXPECT_TRUE(s["dragging"].is_null());

    // Escape puts a held item back where it was; so does Tab out of the board.
    Key(sim, "Enter");
    ArrowsTo(sim, 3);
    Key(sim, "Escape");
    s = State(sim);
    EXPECT_EQ(UnitOf(s, 2), 2);
    EXPECT_EQ(SlotEntry(s, 3)["type"], "Empty");
    EXPECT_TRUE(s["focus"]["holding"].is_null());
    EXPECT_EQ(s["screens"], json::array({"MainMenu"})) << "Escape on the board closes nothing";

    // Move onto an empty slot.
    ArrowsTo(sim, 2);
    Key(sim, "Enter");
    ArrowsTo(sim, 3);
    Key(sim, "Enter");
    s = State(sim);
    EXPECT_EQ(SlotEntry(s, 2)["type"], "Empty");
    EXPECT_EQ(UnitOf(s, 3), 2);

    // Merge: the two items of id 2.
    Key(sim, "Enter");
    ArrowsTo(sim, 4);
    Key(sim, "Enter");
    Advance(sim, 0.5);
    s = State(sim);
    EXPECT_EQ(UnitOf(s, 4), 3);
    EXPECT_EQ(SlotEntry(s, 3)["type"], "Empty");
}

// In Arabic the board reads from the right: slot 1 stands in the top right corner, the slots
// run leftwards, and the arrows and the drag follow what is on screen. The slots keep their
// numbers and records, so a game saved in one language plays on in the other.
TEST(KeyboardPlay, TheBoardMirroredInArabicKeepsItsSlotNumbers) {
    SimProcess sim(Args({"--language", "arabic"}));
    Preset(sim, {2, 5, -1, 2, -1, -1}, 0);
    SetString(sim, "currentLanguage", "arabic");  // the tutorial's reset took the language
    sim.Ok({{"op", "restart"}});
    Advance(sim, 1);
    const std::vector<float> one = CenterOf(sim, SlotPath(1)), two = CenterOf(sim, SlotPath(2)),
                             four = CenterOf(sim, SlotPath(4));
    EXPECT_GT(one[0], two[0]) << "slot 2 stands to the left of slot 1";
    EXPECT_FLOAT_EQ(one[1], two[1]);
    EXPECT_GT(one[1], four[1]) << "the next row is below";

    TabTo(sim, SlotPath(1));
    ArrowsTo(sim, 1);
    Key(sim, "ArrowLeft");
    EXPECT_EQ(Focus(sim), SlotPath(2)) << "left is the next slot in a right-to-left board";

    // A swap by keys, then a merge by the pointer, move the same records as left to right.
    ArrowsTo(sim, 1);
    Key(sim, "Enter");
    ArrowsTo(sim, 2);
    Key(sim, "Enter");
    json s = State(sim);
    EXPECT_EQ(UnitOf(s, 1), 5);
    EXPECT_EQ(UnitOf(s, 2), 2);
    sim.Ok({{"op", "drag"}, {"from", 2}, {"to", 4}});
    Advance(sim, 0.5);
    s = State(sim);
    EXPECT_EQ(UnitOf(s, 4), 3);
    EXPECT_EQ(SlotEntry(s, 2)["type"], "Empty");
}

TEST(KeyboardPlay, TheTrashCanAndTheItemInformation) {
    SimProcess sim(Args());
    // Level 1: no trash can, Delete changes nothing.
    Preset(sim, {4, -1, -1, -1, -1, -1}, 0);
    TabTo(sim, SlotPath(1));
    ArrowsTo(sim, 1);
    Key(sim, "Delete");
    json s = State(sim);
    EXPECT_EQ(s["screens"], json::array({"MainMenu"}));
    EXPECT_EQ(UnitOf(s, 1), 4);
    EXPECT_TRUE(s["dragging"].is_null());

    // I: the item's information; Escape closes it and the focus is on the slot again.
    Key(sim, "I");
    Advance(sim, 0.2);
    EXPECT_EQ(Top(State(sim)), "ItemInformation");
    Key(sim, "Escape");
    Advance(sim, 0.2);
    s = State(sim);
    EXPECT_EQ(s["screens"], json::array({"MainMenu"}));
    EXPECT_EQ(s["focus"]["path"], SlotPath(1));

    // Level 2: Delete asks; Escape answers no and the item is back; Enter on YES deletes it.
    Preset(sim, {4, -1, -1, -1, -1, -1}, 1);
    TabTo(sim, SlotPath(1));
    ArrowsTo(sim, 1);
    Key(sim, "Delete");
    Advance(sim, 0.1);
    s = State(sim);
    ASSERT_EQ(Top(s), "MessagePanel");
    Key(sim, "Escape");
    Advance(sim, 0.2);
    s = State(sim);
    EXPECT_EQ(UnitOf(s, 1), 4);
    EXPECT_TRUE(s["dragging"].is_null());
    EXPECT_EQ(s["focus"]["path"], SlotPath(1));

    Key(sim, "Delete");
    Advance(sim, 0.1);
    ASSERT_EQ(Top(State(sim)), "MessagePanel");
    TabTo(sim, "Button_Confirm");
    Key(sim, "Enter");
    Advance(sim, 0.2);
    s = State(sim);
    EXPECT_EQ(SlotEntry(s, 1)["type"], "Empty");
    EXPECT_EQ(s["screens"], json::array({"MainMenu"}));
}

TEST(KeyboardPlay, TabReachesEveryControlAndThePointerHidesTheRing) {
    SimProcess sim(Args());
    Preset(sim, {0, -1, -1, -1, -1, -1}, 0);
    // One round of Tab visits the board once and every shown control of the main screen, and
    // comes back to where it began (no trap); Shift+Tab goes the other way. The very first key,
    // Shift+Tab, shows the ring on the last stop.
    const std::string last = Key(sim, "Tab", true)["path"];
    const std::string start = Key(sim, "Tab")["path"];
    std::vector<std::string> round = {start};
    for (int i = 0; i < 30; ++i) {
        const std::string f = Key(sim, "Tab")["path"];
        if (f == start) break;
        round.push_back(f);
    }
    ASSERT_GE(round.size(), 3u);
    int slots = 0;
    for (const std::string& f : round) slots += f.find("GridSlot") != std::string::npos;
    EXPECT_EQ(slots, 1) << "the board is one stop";
    EXPECT_EQ(last, round.back());
    EXPECT_EQ(Key(sim, "Tab", true)["path"], round.back());

    // Settings opens, takes the focus, and Escape brings it back to the settings button.
    TabTo(sim, "Canvas_Main/MainMenu/BottomBar/Button_Settings");
    Key(sim, "Enter");
    Advance(sim, 0.1);
    EXPECT_EQ(Top(State(sim)), "Settings");
    EXPECT_EQ(Focus(sim).rfind("Canvas_Screens/Settings/", 0), 0u) << Focus(sim);
    EXPECT_EQ(Focus(sim).find("Button_TopLeft"), std::string::npos) << "hidden corners skipped";
    Key(sim, "Escape");
    Advance(sim, 0.1);
    EXPECT_EQ(Focus(sim), "Canvas_Main/MainMenu/BottomBar/Button_Settings");
    EXPECT_EQ(State(sim)["focus"]["ring"], true);

    sim.Ok({{"op", "tap"}, {"slot", 1}});
    Advance(sim, 0.1);
    EXPECT_EQ(State(sim)["focus"]["ring"], false) << "a pointer press hides the ring";
}

TEST(KeyboardPlay, AKeyGivenInTheSettingsWorksIsRefusedWhenTakenAndOutlivesTheTutorialReset) {
    SimProcess sim(Args());
    Preset(sim, {4, -1, -1, -1, -1, -1}, 0);
    TabTo(sim, "Button_Settings");
    Key(sim, "Enter");
    Advance(sim, 0.1);
    TabTo(sim, "Settings/Panel/Content/Button_Keys");
    Key(sim, "Enter");
    Advance(sim, 0.1);
    ASSERT_EQ(Top(State(sim)), "KeyBindings");
    EXPECT_EQ(Text(sim, "KeyBindings/Button_Key_Info"), "I");

    // The information gets H.
    TabTo(sim, "Button_Key_Info");
    Key(sim, "Enter");
    EXPECT_EQ(Text(sim, "KeyBindings/Button_Key_Info"), "PRESS A KEY");
    Key(sim, "H");
    EXPECT_EQ(Text(sim, "KeyBindings/Button_Key_Info"), "H");
    EXPECT_EQ(sim.Ok({{"op", "prefs"}})["prefs"]["KEY_Info"]["value"], "H");

    // The trash can cannot have it too: refused, and the status says who has it.
    TabTo(sim, "Button_Key_Delete");
    Key(sim, "Enter");
    Key(sim, "H");
    EXPECT_EQ(Text(sim, "KeyBindings/Button_Key_Delete"), "DELETE");
    EXPECT_EQ(Text(sim, "KeyBindings/Text_Status"), "THAT KEY ALREADY DOES: INFORMATION");

    // H now shows the item's information on the board; I does nothing.
    Key(sim, "Escape");
    Advance(sim, 0.1);
    Key(sim, "Escape");
    Advance(sim, 0.1);
    ASSERT_EQ(State(sim)["screens"], json::array({"MainMenu"}));
    TabTo(sim, SlotPath(1));
    ArrowsTo(sim, 1);
    Key(sim, "I");
    Advance(sim, 0.2);
    EXPECT_EQ(Top(State(sim)), "MainMenu");
    Key(sim, "H");
    Advance(sim, 0.2);
    EXPECT_EQ(Top(State(sim)), "ItemInformation");

    // The first tutorial starting over erases the game, not the player's keys.
    sim.Ok({{"op", "deletePref"}, {"key", "TUT_1_COMPLETE"}});
    sim.Ok({{"op", "restart"}});
    Advance(sim, 1);
    EXPECT_EQ(State(sim)["tutorial"]["tut1InProgress"], true);
    EXPECT_EQ(sim.Ok({{"op", "prefs"}})["prefs"]["KEY_Info"]["value"], "H");
}

TEST(KeyboardPlay, AKeyNameThatIsNoKeyIsRefused) {
    SimProcess sim(Args());
    for (const char* bad : {"", "Arrowup", "F13", "ctrl", "PadZ"}) {
        const json reply = sim.Send({{"op", "key"}, {"name", bad}});
        EXPECT_EQ(reply["ok"], false) << bad;
    }
    EXPECT_EQ(sim.Send({{"op", "key"}, {"name", "Enter"}, {"shift", 1}})["ok"], false);
}

}  // namespace
}  // namespace landmark
