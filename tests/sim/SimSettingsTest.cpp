// The simulator's view of the settings and the reminders: `state.settings` follows the settings
// screen's controls, `state.notifications` lists the pending reminders in id order with their
// device date-times, the device time passing in the background shows the due ones (log), and the
// return takes the rest back.
#include <gtest/gtest.h>

#include "sim/SimProcess.h"

namespace landmark {
namespace {

using testing::json;
using testing::SimProcess;

TEST(SimSettings, StateShowsTheSettingsAndThePendingReminders) {
    SimProcess sim({"--clock", "2026-03-01T10:00:00"});
    sim.Ok({{"op", "setPref"}, {"key", "TUT_1_COMPLETE"}, {"type", "int"}, {"value", 1}});
    sim.Ok({{"op", "setPref"}, {"key", "TUT_2_COMPLETE"}, {"type", "int"}, {"value", 1}});
    sim.Ok({{"op", "restart"}});
    sim.Ok({{"op", "advance"}, {"seconds", 2}});
    json state = sim.Ok({{"op", "state"}});
    EXPECT_EQ(state["settings"], (json{{"sound", true},
                                       {"music", true},
                                       {"reminders", true},
                                       {"vibration", true},
                                       {"language", "english"}}));
    EXPECT_EQ(state["notifications"], json::array());

    sim.Ok({{"op", "setPref"}, {"key", "SOUNDMUTE"}, {"type", "int"}, {"value", 1}});
    sim.Ok({{"op", "setPref"}, {"key", "VIBRATION"}, {"type", "int"}, {"value", 0}});
    sim.Ok(
        {{"op", "setPref"}, {"key", "currentLanguage"}, {"type", "string"}, {"value", "german"}});
    sim.Ok({{"op", "restart"}});
    sim.Ok({{"op", "advance"}, {"seconds", 2}});
    state = sim.Ok({{"op", "state"}});
    EXPECT_EQ(state["settings"]["sound"], false);
    EXPECT_EQ(state["settings"]["vibration"], false);
    EXPECT_EQ(state["settings"]["language"], "german");

    sim.Ok({{"op", "pause"}});
    const json pending = sim.Ok({{"op", "state"}})["notifications"];
    ASSERT_EQ(pending.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(pending[i]["id"], 20 + static_cast<int>(i));
    EXPECT_EQ(pending[2]["title"], "Land Full");
    EXPECT_EQ(pending[2]["text"], "Your Land is full. So many Monument Crates to open!");
    EXPECT_EQ(pending[2]["due"], "2026-03-01T10:15:04");

    // Twenty minutes in the background: the quarter-hour reminder is shown, four stay.
    sim.Ok({{"op", "advance"}, {"seconds", 1200}});
    EXPECT_EQ(sim.Ok({{"op", "state"}})["notifications"].size(), 4u);
    bool shown = false;
    const json log = sim.Ok({{"op", "log"}});
    for (const json& line : log["lines"])
        shown =
            shown || line["text"].get<std::string>().rfind("Reminder 22 shown: Land Full", 0) == 0;
    EXPECT_TRUE(shown);
    sim.Ok({{"op", "resume"}});
    EXPECT_EQ(sim.Ok({{"op", "state"}})["notifications"], json::array());
}

}  // namespace
}  // namespace landmark
