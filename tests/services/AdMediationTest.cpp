// The ad mediation on the real adapters over the simulated networks: queue order, the fallback
// walk, the interstitial rate control, the video callbacks and the adapters' own time-outs.
#include "platform/simads/SimulatedEngineAdsService.h"
#include "platform/simads/SimulatedIronSourceAgent.h"
#include "platform/simads/SimulatedVungleSdk.h"
#include "services/AdMediationFixture.h"

namespace landmark::testing {
namespace {

using Strings = std::vector<std::string>;

// Both orders of insertion appear here: engine ads enters an empty queue, and IronSource, arriving
// later, goes in front of it because it heads the priority list.
TEST_F(AdMediationTest, TheFirstPriorityVideoGoesToTheFrontOthersQueueInArrivalOrder) {
    // IronSource has nothing at first: its "not available" sends the walk to engine ads, which
    // fills; IronSource fills on its next try and goes in front of it.
    Fill(EngineAds, Kind::Video, 1, 0);
    StartNetworks();
    EXPECT_EQ(Names(px->videoAdQueue()), Strings({}));
    Seconds(1.3);  // IronSource's first load fails after 1 s; engine ads is ready at once
    EXPECT_EQ(Names(px->videoAdQueue()), Strings({"engineads"}));
    Fill(IronSource, Kind::Video, 1, 1);
    // Covers IronSource's next try and its 1 s of loading. Nothing is shown meanwhile, so the
    // engine ads video keeps its place in the queue and moves to second.
    Seconds(2.5);
    EXPECT_EQ(Names(px->videoAdQueue()), Strings({"ironsource", "engineads"}))
        << "IronSource heads the priority list: its video is shown first";
}

// A network holds at most one place in a queue, however often it reports a loaded ad: the
// simulated IronSource reports its cached ad ready again after every show.
TEST_F(AdMediationTest, ANetworkStandsInAQueueAtMostOnce) {
    StartNetworks();
    lm::IronSourceAgent& agent = ads().ironSource();
    agent.onRewardedVideoAvailabilityChangedEvent.Invoke(true);
    agent.onRewardedVideoAvailabilityChangedEvent.Invoke(true);
    EXPECT_EQ(Names(px->videoAdQueue()), Strings({"ironsource"}));

    Fill(IronSource, Kind::Interstitial, 1, 0.5);
    Seconds(1);
    agent.onInterstitialAdReadyEvent.Invoke();
    EXPECT_EQ(Names(px->interstitialQueue()), Strings({"ironsource"}));
    for (int show = 1; show <= 3; ++show) {
        SCOPED_TRACE(show);
        px->ShowInterstitialAd(false, nullptr);
        ASSERT_NE(ads().Showing(), nullptr);
        ads().EndShownAd(lm::AdNetworks::Outcome::Completed);
        agent.onInterstitialAdReadyEvent.Invoke();
        Seconds(1);
        EXPECT_EQ(Names(px->interstitialQueue()), Strings({"ironsource"}));
    }
}

TEST_F(AdMediationTest, AFailureAsksTheNextIdleAdapterAndTheWalkDoesNotWrapAround) {
    // Nothing fills: IronSource fails, engine ads is asked and times out (and again every
    // 4.1 s), each time Vungle after it is asked; IronSource, before them, never again.
    StartNetworks();
    Seconds(30);
    EXPECT_EQ(Count("IronSource", "Interstitial", "Requested"), 1);
    // A lower bound, because the exact count depends on where the polls fall: 30 s have room for
    // about seven time-outs of 4.1 s.
    EXPECT_GE(Count("Engine", "Interstitial", "Failed"), 5);
    EXPECT_GE(Count("Vungle", "Interstitial", "Requested"), 2);
    EXPECT_TRUE(px->interstitialQueue().empty());
}

// The steps tell apart two rules: a show that is not rate controlled is let through at any time,
// and it does not move the clock. Had the show at 100 s moved it, the one at 106 s would come only
// 6 s later and be refused; counted from 55 s it is 51 s later and passes.
TEST_F(AdMediationTest, RateControlledInterstitialsKeepFiftySecondsOfGameTimeApart) {
    Fill(IronSource, Kind::Interstitial, 1, 0.5);
    StartNetworks();
    Seconds(1);
    ASSERT_EQ(Names(px->interstitialQueue()), Strings({"ironsource"}));

    struct Step {
        double at;  // game seconds
        bool rateControlled;
        bool shown;
    } steps[] = {
        {40, true, false},   // the first 50 s of game time show none
        {55, true, true},    // the clock starts here
        {70, true, false},   // 15 s later
        {100, false, true},  // not rate controlled: shown, and the clock is left alone
        {106, true, true},   // 51 s after the last rate-controlled one
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // The steps hold absolute game times, so the wait is the difference to now. They must stay
        // in ascending order, as a negative wait runs no frame.
        Seconds(s.at - engine->time().time);
        // With an ad ready at each step, a refused show can only come from the rate control, not
        // from an empty queue. The gaps between the steps leave time for the 0.5 s reload.
        ASSERT_FALSE(px->interstitialQueue().empty());
        px->ShowInterstitialAd(s.rateControlled, nullptr);
        EXPECT_EQ(ads().Showing() != nullptr, s.shown);
        // An ad left on screen would still be there at the next step and pass for a new show.
        if (ads().Showing()) ads().EndShownAd(lm::AdNetworks::Outcome::Completed);
    }
    // The last rate-controlled show set the clock. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(px->timeInterstitialShown(), 106, 0.05);
}

// A rate from the remote control too large for the seconds to fit in 32 bits keeps the
// interstitials as far apart as can be; a negative one counts as the default of 5 (50 s).
TEST_F(AdMediationTest, AnExtremeOrNegativeRateNeverLetsEveryInterstitialThrough) {
    Fill(IronSource, Kind::Interstitial, 1, 0.5);
    StartNetworks();
    const struct {
        int rate;
        bool shownAt60;  // 60 s of game time after the last one
    } cases[] = {
        {214748365, false}, {2147483647, false}, {-1, true}, {-2147483647 - 1, true}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        px->SetInterstitialRate(c.rate);
        Seconds(60 - (engine->time().time - px->timeInterstitialShown()));
        ASSERT_FALSE(px->interstitialQueue().empty());
        px->ShowInterstitialAd(true, nullptr);
        EXPECT_EQ(ads().Showing() != nullptr, c.shownAt60);
        if (ads().Showing()) ads().EndShownAd(lm::AdNetworks::Outcome::Completed);
        Seconds(1);
    }
}

// There is one stored interstitial callback. A call to ShowInterstitialAd replaces it even when
// nothing can be shown, and running it does not clear it, unlike the video callbacks.
TEST_F(AdMediationTest, TheInterstitialCallbackRunsOnEachCompletionUntilReplaced) {
    Fill(IronSource, Kind::Interstitial, 1, 0.5);
    StartNetworks();
    int first = 0, second = 0;
    px->ShowInterstitialAd(false, [&first] { ++first; });  // nothing queued yet: only stored
    EXPECT_EQ(first, 0);
    Seconds(1);
    // The interstitial has loaded by now, so this call both replaces the first callback and shows
    // an ad.
    px->ShowInterstitialAd(false, [&second] { ++second; });
    ASSERT_NE(ads().Showing(), nullptr);
    ads().EndShownAd(lm::AdNetworks::Outcome::Skipped);  // IronSource reports a close
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Called directly with no ad on screen: a completion runs whatever is stored, whether or not
    // it belongs to a show.
    px->InterstitialCompleted();
    EXPECT_EQ(second, 2) << "the callback stays stored";
}

TEST_F(AdMediationTest, VideoCallbacksRunOnceAndTheLatestCallWins) {
    int notAvailable = 0, firstDone = 0, secondDone = 0;
    bool reportedBeforeReturn = false;
    // The networks have not started and the queue is empty, so only the second action can run. The
    // counter is read before any frame passes, which proves that the report is not put off to a
    // later one.
    px->ShowVideoAd([&firstDone] { ++firstDone; }, [&notAvailable] { ++notAvailable; });
    reportedBeforeReturn = notAvailable == 1;
    EXPECT_TRUE(reportedBeforeReturn) << "the not-available action runs inside ShowVideoAd";

    Fill(IronSource, Kind::Video, 1, 0.5);
    StartNetworks();
    Seconds(1);
    px->ShowVideoAd([&firstDone] { ++firstDone; }, [&notAvailable] { ++notAvailable; });
    ASSERT_NE(ads().Showing(), nullptr);
    // Another request while the video plays: nothing is queued, and it replaces the callback.
    px->ShowVideoAd([&secondDone] { ++secondDone; }, [&notAvailable] { ++notAvailable; });
    // One report from the call before the start and one from the call during playback; the call
    // that did show a video added none.
    EXPECT_EQ(notAvailable, 2);
    ads().EndShownAd(lm::AdNetworks::Outcome::Completed);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    px->VideoAdCompleted(ironSource);  // a second report of the same view
    EXPECT_EQ(secondDone, 1) << "dropped after it ran";
}

TEST_F(AdMediationTest, ASkippedOrFailedVideoGrantsNothing) {
    for (auto outcome : {lm::AdNetworks::Outcome::Skipped, lm::AdNetworks::Outcome::Failed}) {
        SCOPED_TRACE(lm::AdNetworks::OutcomeName(outcome));
        // A new services object for each outcome, so that queues and stored callbacks of the first
        // round cannot reach the second.
        Build();
        for (Network n : {IronSource, EngineAds, Vungle}) Fill(n, Kind::Video, 1, 0.5);
        StartNetworks();
        Seconds(1);
        // Several shows in a row with all three networks filling, so that the result does not hang
        // on the one at the front of the queue. The network's name goes into the messages to tell
        // which one failed.
        for (int shown = 0; shown < 3; ++shown) {
            int done = 0, notAvailable = 0;
            Seconds(5);  // the next network's video has loaded
            px->ShowVideoAd([&done] { ++done; }, [&notAvailable] { ++notAvailable; });
            ASSERT_NE(ads().Showing(), nullptr);
            // Copied while the ad is still up, because EndShownAd takes it off the screen.
            const std::string network = ads().Showing()->network;
            ads().EndShownAd(outcome);
            // Six frames, so that a callback run by a later frame would be counted too.
            Seconds(0.1);
            EXPECT_EQ(done, 0) << network;
            // The not-available action belongs to a request that finds no video. Once one has been
            // shown, neither action may run unless it was watched to the end.
            EXPECT_EQ(notAvailable, 0) << network;
        }
    }
}

TEST_F(AdMediationTest, TheGamesAudioPausesWhileAnAdPlaysAndInTheBackground) {
    Fill(IronSource, Kind::Video, 1, 0.5);
    StartNetworks();
    Seconds(1);
    lm::AudioDevice& audio = engine->audio();
    px->ShowVideoAd(nullptr, nullptr);
    EXPECT_FALSE(audio.IsPaused()) << "0.01 s later";
    // Two frames last about 0.033 s, longer than the 0.01 s delay before the pause.
    Seconds(2 * kFrame);
    EXPECT_TRUE(audio.IsPaused());
    ads().EndShownAd(lm::AdNetworks::Outcome::Completed);
    Seconds(2 * kFrame);
    EXPECT_FALSE(audio.IsPaused()) << "back when the video has been watched";
    engine->SetApplicationPaused(true);
    Seconds(2 * kFrame);
    EXPECT_TRUE(audio.IsPaused());
    engine->SetApplicationPaused(false);
    Seconds(2 * kFrame);
    EXPECT_FALSE(audio.IsPaused());
}

TEST_F(AdMediationTest, EngineAdsReportsAFailureEveryFortyOnePollsAndStaysRequested) {
    const Strings onlyEngineAds{"PXEngineAds"};
    // Applied before the start, so that the first request already goes by it. With one adapter in
    // the list, no other network can fill the queue or take over the request.
    px->ApplyVideoPattern(&onlyEngineAds, "PXEngineAds");
    while (!px->adNetworkStarted()) Seconds(kFrame);  // the request goes out at the start
    auto failures = [this] { return Count("Engine", "RewardedVideo", "Failed"); };
    // Counted from the frame in which the networks start. StartNetworks would stop about 0.1 s
    // after it, and 4.05 s later the 41st poll would already be over.
    Seconds(4.05);
    EXPECT_EQ(failures(), 0) << "40 polls stay just below 4 s";
    Seconds(0.1);
    EXPECT_EQ(failures(), 1) << "the 41st poll, about 4.1 s after the request";
    // Brings the total to 8.25 s, just past the second round of 41 polls at about 8.2 s.
    Seconds(4.1);
    EXPECT_EQ(failures(), 2);
    EXPECT_TRUE(engineAds->IsVideoAdRequested()) << "it never becomes idle on its own";
}

// The SDK's failure does not stop the adapter's own timer, so one load gives two reports. With the
// request at about 7 s, the checks fall about 2.1 s, 3.3 s and 4.3 s after it: past the SDK's
// report at 1 s, then the interstitial's time-out at 3 s, then the video's at 4 s.
TEST_F(AdMediationTest, AVungleLoadThatFailsEarlyIsReportedTwice) {
    const Strings onlyVungle{"PXVungle"};
    px->ApplyVideoPattern(&onlyVungle, "PXVungle");
    px->ApplyInterstitialPattern(&onlyVungle, "PXVungle");
    Fill(Vungle, Kind::Video, 0, 1);
    Fill(Vungle, Kind::Interstitial, 0, 1);
    StartNetworks();
    Seconds(2);
    EXPECT_EQ(Count("Vungle", "RewardedVideo", "Failed"), 1) << "the SDK's report";
    EXPECT_EQ(Count("Vungle", "Interstitial", "Failed"), 1);
    Seconds(1.2);
    EXPECT_EQ(Count("Vungle", "Interstitial", "Failed"), 2) << "and the 3 s time-out";
    Seconds(1);
    EXPECT_EQ(Count("Vungle", "RewardedVideo", "Failed"), 2) << "and the 4 s time-out";
}

// A list that is set but empty differs from one that is unset: the start fills in the default only
// for the unset one. So an unknown token turns interstitials off, while videos, whose pattern was
// not touched, get all three adapters.
TEST_F(AdMediationTest, AFetchedPatternWithNoKnownTokenLeavesAnEmptyListThatStaysEmpty) {
    const Strings unknown{"PXAdmob"};
    px->ApplyInterstitialPattern(&unknown, "PXAdmob");
    Fill(IronSource, Kind::Interstitial, 1, 0.5);
    StartNetworks();
    ASSERT_TRUE(px->interstitialImplementsPrioritized());
    EXPECT_TRUE(px->interstitialImplementsPrioritized()->empty());
    // IronSource would fill if asked, so the missing request comes from the empty list alone.
    EXPECT_EQ(Count("IronSource", "Interstitial", "Requested"), 0);
    ASSERT_TRUE(px->videoAdImplementsPrioritized());
    EXPECT_EQ(Names(*px->videoAdImplementsPrioritized()),
              Strings({"ironsource", "engineads", "vungle"}))
        << "the unset list got the default";
}

TEST_F(AdMediationTest, ARefusedConsentStillShowsAdsTellsEveryNetworkAndSendsNoAnalytics) {
    // Replaces the object that SetUp built with consent given; the refusal has to be stored before
    // the networks start.
    Build(false);
    Fill(IronSource, Kind::Video, 1, 0.5);
    StartNetworks();
    Seconds(1);
    // The casts reach the simulated classes, which remember what the adapters told them.
    auto& agent = static_cast<lm::SimulatedIronSourceAgent&>(ads().ironSource());
    auto& service = static_cast<lm::SimulatedEngineAdsService&>(ads().engineAds());
    auto& sdk = static_cast<lm::SimulatedVungleSdk&>(ads().vungle());
    EXPECT_EQ(agent.consent(), std::optional<bool>(false));
    EXPECT_EQ(service.metaData().at("gdpr.consent"), "false");
    EXPECT_EQ(sdk.consent(), std::optional(lm::VungleSdk::Consent::Denied));
    bool done = false;
    px->ShowVideoAd([&done] { done = true; }, nullptr);
    ASSERT_NE(ads().Showing(), nullptr);
    ads().EndShownAd(lm::AdNetworks::Outcome::Completed);
    EXPECT_TRUE(done);
    EXPECT_FALSE(analytics().Started());
    // Requests, a load and a completed show lie behind, and none of the adapter events that the
    // other tests count was sent.
    EXPECT_TRUE(analytics().Events().empty());
}

TEST_F(AdMediationTest, GivenConsentStartsAnalyticsAndTellsEveryNetwork) {
    StartNetworks();
    auto& service = static_cast<lm::SimulatedEngineAdsService&>(ads().engineAds());
    auto& sdk = static_cast<lm::SimulatedVungleSdk&>(ads().vungle());
    EXPECT_EQ(static_cast<lm::SimulatedIronSourceAgent&>(ads().ironSource()).consent(),
              std::optional<bool>(true));
    EXPECT_EQ(service.metaData().at("gdpr.consent"), "true");
    EXPECT_EQ(sdk.consent(), std::optional(lm::VungleSdk::Consent::Accepted));
    EXPECT_TRUE(analytics().Started());
    // Stops the test here if nothing was sent, since front() needs at least one event.
    ASSERT_FALSE(analytics().Events().empty());
    EXPECT_EQ(analytics().Events().front().name, "TEST_FLURRY_SESSION_START");
}

}  // namespace
}  // namespace landmark::testing
