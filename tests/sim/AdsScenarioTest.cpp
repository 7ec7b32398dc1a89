// The services end to end through landmark-sim: the first-run consent question, rewarded
// videos watched or skipped for a mystery crate's upgrade and for the store's video crate, and
// the level-up confirm's interstitial under the 50-second rule.
#include <gtest/gtest.h>

#include "sim/SimScenarioHelpers.h"

namespace landmark {
namespace {

using namespace testing;

int EventCount(const json& events, const std::string& name) {
    int n = 0;
    for (const json& e : events) n += e["name"] == name;
    return n;
}
// Every request for this kind of ad is filled by ironSource, half a second after it is made.
void AlwaysFillFromIronSource(SimProcess& sim, const std::string& kind) {
    sim.Ok(
        {{"op", "ads"}, {"network", "ironsource"}, {"kind", kind}, {"fill", 1}, {"latency", 0.5}});
}
// Past both tutorials, with crates of these kinds from slot 1 on, then a restart onto it.
void CratesAndRestart(SimProcess& sim, const std::vector<std::string>& crates) {
    // Both tutorials are marked as done so that neither stands in the way of the taps that follow.
    SetInt(sim, "TUT_1_COMPLETE", 1);
    SetInt(sim, "TUT_2_COMPLETE", 1);
    SetInt(sim, "highestUnitUnlockedPlayerData", 8);
    for (size_t i = 0; i < crates.size(); ++i) {
        // The first crate goes to the keys slotTypeSlot01 and slotBoxSlot01. The 0 is fixed text,
        // so this naming holds for up to nine crates.
        const std::string record = "Slot0" + std::to_string(i + 1);
        SetInt(sim, "slotType" + record, 2);  // stored form: 2 is a crate
        SetString(sim, "slotBox" + record, crates[i]);
    }
    sim.Ok({{"op", "restart"}});
}

TEST(AdsScenario, AFirstLaunchAsksForConsentWithTheGameStandingStill) {
    SimProcess sim(Args({SimProcess::kAskForConsent}));
    Advance(sim, 3);
    json s = State(sim);
    EXPECT_TRUE(s["ads"]["consent"].is_null());
    EXPECT_EQ(s["timeScale"], 0);
    EXPECT_EQ(s["time"], 0) << "game time stands still";
    EXPECT_FALSE(s["ads"]["started"]);
    EXPECT_EQ(sim.Ok({{"op", "events"}})["events"].size(), 0u) << "no analytics before consent";
    // Depth 0 asks for the object alone without its children, and comparing with true turns the
    // JSON value into a plain bool.
    const auto shown = [&](const std::string& path) {
        return sim.Ok({{"op", "tree"}, {"path", path}, {"depth", 0}})["tree"]["active"] == true;
    };
    EXPECT_TRUE(shown("PXConsentPopUp"));
    EXPECT_FALSE(shown("Tut1_Panel_0")) << "the question stands alone: the tutorial waits";

    // The policy link has to work while the question is still open and game time stands still.
    Tap(sim, "PXConsentPopUp/Button_PrivacyPolicy");
    EXPECT_EQ(sim.Ok({{"op", "opened"}})["opened"],
              json::array({"https://landmarkmerge.example.com/privacy"}));
    Tap(sim, "PXConsentPopUp/Button_Accept");
    s = State(sim);
    EXPECT_EQ(s["ads"]["consent"], true);
    EXPECT_EQ(s["timeScale"], 1);
    EXPECT_EQ(sim.Ok({{"op", "prefs"}})["prefs"]["USERCONSENT"]["value"], 1);
    Advance(sim, 0.1);
    EXPECT_TRUE(shown("Tut1_Panel_0")) << "the first tutorial begins after the answer";
    // The services start 6 s after the answer; with the 0.1 s above, 6.2 s have gone by.
    Advance(sim, 6.1);
    EXPECT_TRUE(State(sim)["ads"]["started"]);

    // The restart keeps the stored answer, so the popup stays closed and time runs at once.
    sim.Ok({{"op", "restart"}});
    s = State(sim);
    EXPECT_EQ(s["timeScale"], 1) << "asked once per installation";
    EXPECT_FALSE(
        sim.Ok({{"op", "tree"}, {"path", "PXConsentPopUp"}, {"depth", 0}})["tree"]["active"]);
}

TEST(AdsScenario, AMysteryUpgradeSkippedGrantsNothingAndWatchedToTheEndUpgradesTheItem) {
    SimProcess sim(Args());
    CratesAndRestart(sim, {"Mystry"});
    AlwaysFillFromIronSource(sim, "video");
    // Eight seconds cover the 6 s before the services start and the half second the first video
    // takes to load.
    Advance(sim, 8);
    // Without a loaded video the confirm button could show no ad, so the test stops here if the
    // queue is not filled.
    ASSERT_EQ(State(sim)["ads"]["videoQueue"], json::array({"ironsource"}));
    TapSlot(sim, 1);
    Advance(sim, 1);  // the dialog's entrance
    // Kept for the comparisons below: the name has to survive the skipped video and change after
    // the watched one.
    const std::string offered = Text(sim, "MystryGiftBox/Text_ItemName");

    Tap(sim, "MystryGiftBox/Button_Confirm");
    EXPECT_EQ(State(sim)["ads"]["showing"], json({{"network", "ironsource"}, {"kind", "video"}}));
    // The reply to a tap names what was really hit, which is the ad's panel and not the button
    // beneath it.
    EXPECT_EQ(sim.Ok({{"op", "tap"}, {"path", "MystryGiftBox/Button_Cancel"}})["hit"],
              "PXServices/PXAdCanvas/AdPanel")
        << "the ad covers the game";
    EXPECT_EQ(sim.Ok({{"op", "adResult"}, {"result", "skipped"}})["result"], "skipped");
    EXPECT_TRUE(State(sim)["ads"]["showing"].is_null());
    EXPECT_EQ(Text(sim, "MystryGiftBox/Text_ItemName"), offered)
        << "a skipped video grants nothing";
    const auto coinsBursting = [&] {
        return sim.Ok({{"op", "tree"},
                       {"path", "RewardCelebration/CoinBurst"},
                       {"depth", 0}})["tree"]["childCount"] > 0;
    };
    EXPECT_FALSE(coinsBursting()) << "nothing to celebrate";

    Advance(sim, 1);  // the next video has loaded
    Tap(sim, "MystryGiftBox/Button_Confirm");
    sim.Ok({{"op", "adResult"}, {"result", "completed"}});
    Advance(sim, 0.1);
    EXPECT_TRUE(coinsBursting()) << "the paid reward is celebrated";
    Advance(sim, 1.5);  // the dialog reveals the upgraded item
    const std::string upgraded = Text(sim, "MystryGiftBox/Text_ItemName");
    EXPECT_NE(upgraded, offered);
    Tap(sim, "MystryGiftBox/Button_Cancel");  // take it
    Advance(sim, 0.5);
    const json slot = SlotEntry(State(sim), 1);
    EXPECT_EQ(slot["type"], "Unit");
    // The test knows the first draw by name only, so it checks the least an upgrade can give: one
    // step above item 1 is 2.
    EXPECT_GE(slot["unit"].get<int>(), 2) << "above the crate's first draw, " << offered;
    const json events = sim.Ok({{"op", "events"}})["events"];
    EXPECT_EQ(EventCount(events, "MysteryBoxUpgraded"), 1);
    // Two videos were shown, one skipped and one watched, and only the second counts as completed
    // and brings an upgrade.
    EXPECT_EQ(EventCount(events, "RewardedVideoShown"), 2);
    EXPECT_EQ(EventCount(events, "RewardedVideoCompleted"), 1);
    // The command is meant to fail, so it goes through Send and its ok field is read.
    EXPECT_FALSE(sim.Send({{"op", "adResult"}, {"result", "completed"}})["ok"]) << "none showing";
}

TEST(AdsScenario, TheStoresVideoRowDropsItsCrateOnlyForAVideoWatchedToTheEnd) {
    SimProcess sim(Args());
    // No crates are placed, so any box found later has come from the store.
    CratesAndRestart(sim, {});
    AlwaysFillFromIronSource(sim, "video");
    Advance(sim, 8);
    Tap(sim, "MainMenu/Button_Store");
    Advance(sim, 1);
    auto crates = [&sim] {
        // The reply is held in a local because looping over State(sim)["slots"] directly would,
        // before C++23, leave the loop reading from a temporary that is already destroyed.
        const json state = State(sim);
        int n = 0;
        for (const json& s : state["slots"]) n += s["type"] == "Box";
        return n;
    };
    Tap(sim, "Store/Button_Free");
    sim.Ok({{"op", "adResult"}, {"result", "skipped"}});
    EXPECT_EQ(crates(), 0);
    // The skipped video used up the loaded one; the next is there after half a second.
    Advance(sim, 1);
    Tap(sim, "Store/Button_Free");
    sim.Ok({{"op", "adResult"}, {"result", "completed"}});
    Tap(sim, "Store/Button_Close");
    Advance(sim, 0.5);
    // Slots are numbered from 1, so 0 means that no crate was found.
    int slot = 0;
    const json state = State(sim);
    for (const json& s : state["slots"])
        if (s["type"] == "Box") {
            EXPECT_EQ(s["box"], "FreeVideo");
            slot = s["n"];
        }
    ASSERT_GT(slot, 0) << "the video crate is on the board";
    // A crate's item is already settled while it is closed, so it can be noted now and compared
    // once the crate is open.
    const int item = SlotEntry(State(sim), slot)["unit"];
    TapSlot(sim, slot);
    Advance(sim, 0.5);
    EXPECT_EQ(SlotEntry(State(sim), slot)["type"], "Unit");
    EXPECT_EQ(SlotEntry(State(sim), slot)["unit"], item) << "the crate opens into its own item";
}

TEST(AdsScenario, TheLevelUpConfirmShowsAnInterstitialOnlyFiftySecondsApart) {
    SimProcess sim(Args());
    CratesAndRestart(sim, {});
    // Two pairs of an item already discovered, so that a merge brings only the level-up.
    for (int id = 1; id <= 8; ++id) SetInt(sim, "unitStatus" + std::to_string(id), 0);
    // Slots 1 to 4 all hold item 3, which gives the two merges 1 with 2 and 3 with 4.
    for (int n = 1; n <= 4; ++n) {
        SetInt(sim, "slotTypeSlot0" + std::to_string(n), 1);  // stored form: 1 is an item
        SetInt(sim, "slotUnitIDSlot0" + std::to_string(n), 3);
    }
    // The slots were written after the first restart, so a second one is needed to bring them onto
    // the board.
    sim.Ok({{"op", "restart"}});
    AlwaysFillFromIronSource(sim, "interstitial");
    Advance(sim, 8);
    ASSERT_EQ(State(sim)["ads"]["interstitialQueue"], json::array({"ironsource"}));
    // One merge's points away from the next level, then the merge and its confirm.
    auto levelUpByMerging = [&sim](int from, int to) {
        const json level = State(sim)["level"];
        // One point short of the maximum, the points of a single merge are enough. The value is
        // written while the game runs, with no restart after it.
        SetInt(sim, "playerLevelValuePlayerData", level["max"].get<int>() - 1);
        sim.Ok({{"op", "drag"}, {"from", from}, {"to", to}});
        Advance(sim, 3);
        const json screens = State(sim)["screens"];
        // A fatal assertion needs a function returning void, and it leaves only this lambda: the
        // test itself would go on.
        ASSERT_EQ(screens.back(), "LevelUp") << screens.dump();
        Tap(sim, "LevelUp/Button_Okay");
    };
    levelUpByMerging(1, 2);
    json ads = State(sim)["ads"];
    EXPECT_TRUE(ads["showing"].is_null()) << "the first 50 s of game time show none";
    EXPECT_LT(ads["sinceInterstitial"].get<double>(), 50);

    // Waits out what is left of the 50 s and one second more. With about 11 s gone, from the 8 s
    // wait and the 3 s of the merge, that is roughly 40 s.
    Advance(sim, 50 - ads["sinceInterstitial"].get<double>() + 1);
    levelUpByMerging(3, 4);
    ads = State(sim)["ads"];
    EXPECT_EQ(ads["showing"], json({{"network", "ironsource"}, {"kind", "interstitial"}}));
    // The count went back to 0 when the ad came up, so the next interstitial is again 50 s away.
    EXPECT_LT(ads["sinceInterstitial"].get<double>(), 0.5) << "the clock starts again";
    EXPECT_FALSE(sim.Send({{"op", "tap"}, {"path", "PXAdCanvas/Button_CloseAd"}})["ok"])
        << "an interstitial cannot be closed in its first 3 s";
    // Game steps still run while the ad is up, and after these 3 s the same button closes it.
    Advance(sim, 3);
    Tap(sim, "PXAdCanvas/Button_CloseAd");
    EXPECT_TRUE(State(sim)["ads"]["showing"].is_null());
}

}  // namespace
}  // namespace landmark
