// The store as landmark-sim shows it: the `store`, `gift` and `shop` sections of `state`, and a
// tap on a control further down the store's list, which drags the list until it is in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimScenarioHelpers.h"

namespace landmark {
namespace {

using testing::json;
using testing::SetInt;
using testing::SimProcess;

class StoreSim : public ::testing::Test {
  protected:
    // Past the tutorials at level 5 with item 6 unlocked.
    void SetUp() override {
        SetInt(sim, "TUT_1_COMPLETE", 1);
        SetInt(sim, "TUT_2_COMPLETE", 1);
        const json state = sim.Ok({{"op", "state"}});
        const std::string player = state["records"]["player"];
        SetInt(sim, "highestUnitUnlocked" + player, 6);
        SetInt(sim, "currentPlayerLevelIndex" + player, 4);
        sim.Ok({{"op", "restart"}});
        sim.Ok({{"op", "advance"}, {"seconds", 1.5}});
    }
    SimProcess sim{{"--clock", "2026-03-01T10:00:00"}};
};

TEST_F(StoreSim, StateShowsTheRowsTheGiftAndTheOfferButtons) {
    json s = sim.Ok({{"op", "state"}});
    ASSERT_EQ(s["store"]["rows"].size(), 40u);
    const json& row0 = s["store"]["rows"][0];
    const json& row1 = s["store"]["rows"][1];
    const json& row4 = s["store"]["rows"][4];
    EXPECT_EQ(row0["visible"], false);
    EXPECT_EQ(row1["id"], 1);
    EXPECT_EQ(row1["state"], "buyable");
    EXPECT_EQ(row1["video"], true);
    EXPECT_EQ(row4["state"], "seen");
    EXPECT_EQ(s["store"]["rows"][7]["state"], "undiscovered");
    EXPECT_GT(row1["price"].get<double>(), 0);
    EXPECT_EQ(s["store"]["open"], false);
    EXPECT_EQ(s["gift"]["available"], true);
    EXPECT_EQ(s["gift"]["usable"], true);
    EXPECT_EQ(s["store"]["marker"], true) << "the gift is ready from level 5";
    EXPECT_EQ(s["shop"], json({{"storeButton", true},
                               {"shopButton", true},
                               {"landFillButton", false},
                               {"autoFillWatch", false},
                               {"doubleCoinButton", true}}));

    sim.Ok({{"op", "tap"}, {"path", "Button_Store"}});
    s = sim.Ok({{"op", "state"}});
    EXPECT_EQ(s["store"]["open"], true);
    EXPECT_EQ(s["store"]["marker"], false);
}

// Every control of the store's entries lies on its own row once the store is open (the theme's
// placing of crate buttons by name must not take "Button_GiftBoxVideo" off its row).
TEST_F(StoreSim, EveryControlOfAnEntryLiesOnItsRow) {
    sim.Ok({{"op", "tap"}, {"path", "Button_Store"}});
    for (const char* entry : {"GiftBoxItem", "Cash4xBooster", "Row_1", "Row_2"}) {
        const json tree =
            sim.Ok({{"op", "tree"}, {"path", std::string("Store/") + entry}, {"depth", 3}})["tree"];
        const json& row = tree["rect"];
        std::vector<json> stack{tree};
        int controls = 0;
        while (!stack.empty()) {
            const json node = stack.back();
            stack.pop_back();
            if (node.contains("children"))
                for (const json& c : node["children"]) stack.push_back(c);
            const std::string name = node["name"];
            if (name.rfind("Button_", 0) != 0 || !node["activeSelf"].get<bool>()) continue;
            ++controls;
            const json& r = node["rect"];
            EXPECT_GE(r[1].get<double>(), row[1].get<double>()) << entry << "/" << name;
            EXPECT_LE(r[1].get<double>() + r[3].get<double>(),
                      row[1].get<double>() + row[3].get<double>())
                << entry << "/" << name;
        }
        EXPECT_GE(controls, 1) << entry;
    }
}

TEST_F(StoreSim, ATapOnARowBelowTheViewScrollsTheListFirst) {
    sim.Ok({{"op", "tap"}, {"path", "Button_Store"}});
    sim.Ok({{"op", "advance"}, {"frames", 2}});
    const json before = sim.Ok({{"op", "tree"}, {"path", "Store/Row_20"}, {"depth", 0}});
    const json view = sim.Ok({{"op", "tree"}, {"path", "Store/StoreList"}, {"depth", 0}});
    EXPECT_LT(before["tree"]["rect"][1].get<double>() + before["tree"]["rect"][3].get<double>(),
              view["tree"]["rect"][1].get<double>())
        << "row 20 starts out of view, below the list";

    const json r = sim.Ok({{"op", "tap"}, {"path", "Store/Row_20/Button_ItemImage"}});
    EXPECT_GT(r["scrolled"].get<int>(), 0);
    EXPECT_EQ(r["hit"],
              "Canvas_Screens/Store/Panel/Content/StoreList/Content/Row_20/Button_ItemImage");
    const json s = sim.Ok({{"op", "state"}});
    EXPECT_EQ(s["screens"].back(), "ItemInformation");

    // A control already in view is tapped where it is.
    sim.Ok({{"op", "tap"}, {"path", "ItemInformation/Button_Close"}});
    const json again = sim.Ok({{"op", "tap"}, {"path", "Store/Row_20/Button_ItemImage"}});
    EXPECT_FALSE(again.contains("scrolled"));
}

}  // namespace
}  // namespace landmark
