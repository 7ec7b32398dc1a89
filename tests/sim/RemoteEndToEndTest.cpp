// landmark-remote and landmark-sim together over real HTTP on 127.0.0.1: the service's answer
// steers the game's ads and promotion. Game time runs only on command, the network in real
// time: `awaitNetwork` lets the answer arrive before the game moves on, a stopped service
// answers nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/SimProcess.h"
#include "support/RemoteProcess.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

using testing::json;
using testing::RemoteProcess;
using testing::SimProcess;

constexpr const char* kBundle = "com.landmarkstudio.landmarkmerge";

// A test calls Serve first, because Launch needs the service's address, then moves the game's
// clock in steps and reads the JSON state. The directory is declared before the service, so it
// outlives it on teardown.
class RemoteEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The copies take the file names that Serve puts in the promotion, in the folders the
        // service's download paths name.
        const fs::path promo = fs::path(LM_SOURCE_DIR) / "tests/data/promo";
        fs::create_directories(dir.Path() / "root/PromoImages");
        fs::create_directories(dir.Path() / "root/PromoVideos");
        fs::copy_file(promo / "banner.png", dir.Path() / "root/PromoImages/banner.png");
        fs::copy_file(promo / "promo.mp4", dir.Path() / "root/PromoVideos/promo.mp4");
        fs::create_directories(dir.Path() / "data");
    }
    // An empty promotionType leaves the promotion out of the configuration altogether, and
    // `consistent` then has no effect.
    void Serve(const std::string& promotionType, bool consistent) {
        // The rate of 3 differs from the 5 the game keeps without an answer, so a test can tell
        // which one is in force.
        json game = {{"interstitialRate", 3},
                     {"interstitialPriority", {"PXVungle", "PXEngineAds"}},
                     {"videoPriority", {"PXEngineAds"}}};
        if (!promotionType.empty())
            game["promotion"] = {{"type", promotionType},
                                 {"name", "Castles"},
                                 {"bundle", "com.landmarkstudio.castles"},
                                 {"iosId", "42"},
                                 {"consistent", consistent},
                                 {"image", "banner.png"},
                                 {"video", "promo.mp4"}};
        const json config = {{"publishers", {{"landmarkstudio", {{"games", {{kBundle, game}}}}}}}};
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the service is started with it.
        std::ofstream(dir.File("config.json")) << config.dump(2);
        remote = std::make_unique<RemoteProcess>(dir.File("config.json"), dir.File("root"),
                                                 dir.File("remote.log"));
    }
    // A returning player: both tutorials done, consent given, level 2; relaunched on that store.
    std::unique_ptr<SimProcess> Launch(const std::string& url) {
        auto sim = std::make_unique<SimProcess>(std::vector<std::string>{
            "--data-dir", dir.File("data"), "--remote", url, "--clock", "2026-03-01T10:00:00"});
        sim->Ok({{"op", "advance"}, {"frames", 1}});
        // The level's key ends in the player's own record, so that is read from the running game
        // first. The level index counts from zero: the value 1 stands for level 2.
        const std::string player = sim->Ok({{"op", "state"}})["records"]["player"];
        // Level 2: the achievements button (a screen with a promotion placement) is shown.
        for (const std::string& key :
             {std::string("TUT_1_COMPLETE"), std::string("TUT_2_COMPLETE"),
              std::string("USERCONSENT"), "currentPlayerLevelIndex" + player})
            sim->Ok({{"op", "setPref"}, {"key", key}, {"type", "int"}, {"value", 1}});
        // The game has to start again on the prefs just written. The seconds that the tests
        // advance count from this launch.
        sim->Ok({{"op", "restart"}});
        return sim;
    }
    static void Advance(SimProcess& sim, double seconds) {
        sim.Ok({{"op", "advance"}, {"seconds", seconds}});
    }
    // The exchange goes out 1 s after the launch; its answer arrives before the game moves on.
    static void AnswerAtOneSecond(SimProcess& sim) {
        // 1.05 s passes the moment of sending by a small margin. After the real-time wait, another
        // 0.05 s of game time gives the game frames in which to take up the answer, so the caller
        // continues at about 1.1 s.
        Advance(sim, 1.05);
        EXPECT_EQ(sim.Ok({{"op", "awaitNetwork"}})["idle"], true);
        Advance(sim, 0.05);
    }
    static json Remote(SimProcess& sim) { return sim.Ok({{"op", "state"}})["remote"]; }

    lm::test::TempDirectory dir;
    std::unique_ptr<RemoteProcess> remote;
};

TEST_F(RemoteEndToEnd, AnAnswerBeforeTheStartSetsThePriorities) {
    Serve("", false);
    auto sim = Launch(remote->Url());
    AnswerAtOneSecond(*sim);
    // At about 1.1 s the ads have already started, with the answer applied first; without an
    // answer they start later.
    const json s = sim->Ok({{"op", "state"}});
    EXPECT_EQ(s["remote"]["requested"], true);
    EXPECT_EQ(s["remote"]["answered"], true);
    EXPECT_EQ(s["remote"]["appliedBeforeStart"], true);
    // The service's names come back in the game's own form, "PXVungle" as "vungle". The answered
    // list replaces the default one instead of reordering it: "ironsource", which the answer
    // doesn't name, is gone.
    EXPECT_EQ(s["remote"]["interstitialPriorities"], (json{"vungle", "engineads"}));
    EXPECT_EQ(s["remote"]["videoPriorities"], (json{"engineads"}));
    EXPECT_EQ(s["remote"]["promo"], nullptr);
    EXPECT_EQ(s["ads"]["started"], true);
    EXPECT_EQ(s["ads"]["interstitialRate"], 3);
    EXPECT_EQ(remote->Count("POST /GSrvrsControl/ADN/Seladn.php 200"), 1);
}

TEST_F(RemoteEndToEnd, AnAnswerAfterTheStartSetsOnlyTheIntervalAndThePromotion) {
    Serve("BannerBottom", false);
    auto sim = Launch(remote->Url());
    // The pause has to come before the clock reaches 1 s, when the request goes out. Game time
    // stands still between commands, so there is no race with the service.
    remote->Pause();  // the request waits unanswered
    // Long enough for the game to give up waiting and start the ads on its defaults.
    Advance(*sim, 7.5);
    EXPECT_EQ(sim->Ok({{"op", "state"}})["ads"]["started"], true);
    remote->Resume();
    EXPECT_EQ(sim->Ok({{"op", "awaitNetwork"}})["idle"], true);
    Advance(*sim, 0.1);
    const json s = sim->Ok({{"op", "state"}});
    EXPECT_EQ(s["remote"]["answered"], true);
    EXPECT_EQ(s["remote"]["appliedBeforeStart"], false);
    // The answer named only Vungle and EngineAds, yet the default order stands because the ads
    // were already running. The interval and the promotion below are still taken from the same
    // late answer.
    EXPECT_EQ(s["remote"]["interstitialPriorities"], (json{"ironsource", "engineads", "vungle"}));
    EXPECT_EQ(s["ads"]["interstitialRate"], 3);
    EXPECT_EQ(s["remote"]["promo"]["type"], "BannerBottom");
}

TEST_F(RemoteEndToEnd, ASlowServiceAndAClosedPortLeaveTheDefaults) {
    Serve("BannerBottom", true);
    const std::string closed = "http://127.0.0.1:1";  // nothing listens on port 1
    // Both rounds must end alike, whether the request hangs or the connection is refused. They run
    // one after the other on the same data directory.
    for (const bool slow : {true, false}) {
        SCOPED_TRACE(slow ? "slow" : "closed");
        auto sim = Launch(slow ? remote->Url() : closed);
        if (slow) remote->Pause();
        Advance(*sim, 1.05);
        // A refused connection settles by itself, so it can be awaited. A paused service can't
        // answer, so that round just lets game time run on to 8.05 s.
        if (!slow) sim->Ok({{"op", "awaitNetwork"}});
        Advance(*sim, 7);
        const json s = sim->Ok({{"op", "state"}});
        EXPECT_EQ(s["remote"]["requested"], true);
        EXPECT_EQ(s["remote"]["answered"], false);
        EXPECT_EQ(s["remote"]["promo"], nullptr);
        EXPECT_EQ(s["ads"]["started"], true);
        // The service is configured with 3, so 5 shows that nothing of its answer got through.
        EXPECT_EQ(s["ads"]["interstitialRate"], 5);
        EXPECT_EQ(s["remote"]["interstitialPriorities"],
                  (json{"ironsource", "engineads", "vungle"}));
        sim.reset();  // before the service continues
        if (slow) remote->Resume();
    }
}

TEST_F(RemoteEndToEnd, ABannerIsDownloadedShownAndTappedOpensTheStorePage) {
    Serve("BannerBottom", false);
    auto sim = Launch(remote->Url());
    // At level 2, where the achievements button shows (from half a second after the start).
    const std::string player = sim->Ok({{"op", "state"}})["records"]["player"];
    sim->Ok({{"op", "setPref"},
             {"key", "currentPlayerLevelIndex" + player},
             {"type", "int"},
             {"value", 1}});
    // Two waits are needed: the picture can be requested only once the answer has named it, which
    // happens in the game time that runs between them.
    AnswerAtOneSecond(*sim);
    EXPECT_EQ(sim->Ok({{"op", "awaitNetwork"}})["idle"], true);  // the picture
    // This takes the game to about 5.6 s, past the half second after which the achievements button
    // shows. The banner isn't consistent, so even with its picture downloaded it waits for a
    // screen with a placement.
    Advance(*sim, 4.5);
    EXPECT_EQ(Remote(*sim)["promo"]["shown"], false) << "no placement on screen yet";
    sim->Ok({{"op", "tap"}, {"path", "Button_Achievements"}});
    Advance(*sim, 0.5);
    // The whole object is compared, so a missing, changed or additional field fails the test.
    EXPECT_EQ(Remote(*sim)["promo"], (json{{"type", "BannerBottom"},
                                           {"shown", true},
                                           {"bundle", "com.landmarkstudio.castles"},
                                           {"consistent", false}}));
    const json tap = sim->Ok(
        {{"op", "tap"}, {"path", "PXCrossPromoBannerCanvas/BannerBottom/Button_CrossPromo"}});
    // The tap is given a partial path and the reply names the full one. Checking it proves that
    // the tap landed on the banner's button and not on something covering it.
    EXPECT_EQ(tap["hit"], "PXServices/PXCrossPromoBannerCanvas/BannerBottom/Button_CrossPromo");
    // The page is built from the promotion's bundle; its iosId of "42" plays no part here.
    EXPECT_EQ(sim->Ok({{"op", "opened"}})["opened"],
              (json{"market://details?id=com.landmarkstudio.castles"}));
    // The picture is stored under the game's own file name, not the service's "banner.png".
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data/CrossPromoBanner.png"));
    EXPECT_EQ(remote->Count("GET /GSrvrsControl/ADN/PromoImages/banner.png 200"), 1);
}

TEST_F(RemoteEndToEnd, AVideoIsDownloadedOnceAndReusedByTheNextLaunch) {
    Serve("Video", true);
    auto sim = Launch(remote->Url());
    AnswerAtOneSecond(*sim);
    EXPECT_EQ(sim->Ok({{"op", "awaitNetwork"}})["idle"], true);  // the video
    // The downloaded video needs a little game time to be prepared. Being consistent, it then
    // shows without a tap to open a screen with a placement.
    Advance(*sim, 0.1);
    EXPECT_EQ(Remote(*sim)["promo"]["shown"], true) << "a consistent video shows when prepared";
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data/promo.mp4"));

    // The restart keeps the data directory, so promo.mp4 is still there for the second launch.
    // That launch waits only for the exchange and not for a download, yet the video shows.
    sim->Ok({{"op", "restart"}});
    AnswerAtOneSecond(*sim);
    EXPECT_EQ(Remote(*sim)["promo"]["shown"], true);
    // The service ran through both launches, so its counts cover both. This one names no status,
    // so a second request for the video would count whatever its outcome.
    EXPECT_EQ(remote->Count("GET /GSrvrsControl/ADN/PromoVideos/promo.mp4"), 1);
    EXPECT_EQ(remote->Count("POST /GSrvrsControl/ADN/Seladn.php 200"), 2)
        << "one exchange a launch";
}

}  // namespace
}  // namespace landmark
