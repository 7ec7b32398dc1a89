// The achievements, land fills and trash can as landmark-sim shows them: the `achievements`,
// `badge`, `fills` and `trashCan` sections of `state`, driven through the protocol.
#include <gtest/gtest.h>

#include <string>

#include "sim/SimScenarioHelpers.h"

namespace landmark {
namespace {

using testing::json;
using testing::SetInt;
using testing::SimProcess;

TEST(AchievementsSim, StateFollowsTheSetsTheBadgeTheStockAndTheTrashCan) {
    SimProcess sim{{"--clock", "2026-03-01T10:00:00"}};
    SetInt(sim, "TUT_1_COMPLETE", 1);
    SetInt(sim, "TUT_2_COMPLETE", 1);
    const std::string player = sim.Ok({{"op", "state"}})["records"]["player"];
    sim.Ok({{"op", "restart"}});
    sim.Ok({{"op", "advance"}, {"seconds", 1}});
    json s = sim.Ok({{"op", "state"}});
    const char* kinds[] = {"UNLOCK", "REACH", "BUY", "MERGE", "TAP", "OPENCRATE", "OPENMYSTERY"};
    ASSERT_EQ(s["achievements"].size(), 7u);
    for (size_t k = 0; k < 7; ++k) {
        const json& a = s["achievements"][k];
        EXPECT_EQ(a["type"], kinds[k]);
        EXPECT_EQ(a["id"], static_cast<int>(10 * k + 1));
        EXPECT_EQ(a["tier"], 0);
        EXPECT_FALSE(a["reached"]);
        EXPECT_FALSE(a["claimed"]);
    }
    EXPECT_EQ(s["achievements"][0]["counter"], 1);  // UNLOCK and REACH start at 1
    EXPECT_EQ(s["achievements"][0]["target"], 10);
    EXPECT_TRUE(s["badge"].is_null()) << "level 1: the button is hidden";
    EXPECT_EQ(s["fills"], 3);
    EXPECT_EQ(s["trashCan"], "hidden");

    // Level 2 with a goal reached: the badge counts it, the set reports it.
    SetInt(sim, "currentPlayerLevelIndex" + player, 1);
    SetInt(sim, "ACH_DATA_MERGES", 1200);
    SetInt(sim, "TotalFills", 7);
    sim.Ok({{"op", "restart"}});
    sim.Ok({{"op", "advance"}, {"seconds", 1}});
    s = sim.Ok({{"op", "state"}});
    EXPECT_EQ(s["badge"], 1);
    EXPECT_EQ(s["fills"], 7);
    const json& merge = s["achievements"][3];
    EXPECT_TRUE(merge["reached"]);
    EXPECT_TRUE(merge["reported"]);
    EXPECT_EQ(merge["counter"], 1200);

    // Claimed on its row: the set moves to tier 1 and the badge goes.
    sim.Ok({{"op", "advance"}, {"seconds", 2}});
    sim.Ok({{"op", "tap"}, {"path", "Button_Achievements"}});
    sim.Ok({{"op", "tap"}, {"path", "Achievements/Row_31/Button_Reward"}});
    s = sim.Ok({{"op", "state"}});
    EXPECT_EQ(s["achievements"][3]["tier"], 1);
    EXPECT_EQ(s["achievements"][3]["id"], 32);
    EXPECT_TRUE(s["badge"].is_null());

    // A drag from level 2 shows the trash can; over it, it is hovered.
    sim.Ok({{"op", "tap"}, {"path", "Achievements/Panel/Button_Close"}});
    sim.Ok({{"op", "advance"}, {"seconds", 11}});  // a crate drops
    int from = 0;
    const json slots = sim.Ok({{"op", "state"}})["slots"];
    for (const json& slot : slots)
        if (slot["type"] == "Box") from = slot["n"];
    ASSERT_GT(from, 0);
    sim.Ok({{"op", "tap"}, {"slot", from}});
    sim.Ok({{"op", "advance"}, {"seconds", 1}});
    sim.Ok({{"op", "drag"}, {"from", from}, {"to_path", "TrashCan"}, {"release", false}});
    EXPECT_EQ(sim.Ok({{"op", "state"}})["trashCan"], "hovered");
}

}  // namespace
}  // namespace landmark
