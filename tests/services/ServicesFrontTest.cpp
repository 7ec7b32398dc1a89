// The services object as a front over services of its own: the adapters join the mediator of
// their own object and are used through the adapter interface only, in the mediator's order;
// a copy of the object gets services of its own; the consent answer and analytics keep their
// state for the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/headless/AnalyticsRecorder.h"
#include "services/BasicAdNetwork.h"
#include "services/PXAnalytics.h"
#include "services/PXConsent.h"
#include "services/PXMediation.h"
#include "services/PXUtilities.h"
#include "services/adapters/PXEngineAdsImplementation.h"
#include "services/adapters/PXIronSourceImplementation.h"
#include "services/adapters/PXVungleImplementation.h"
#include "sim/HeadlessPlatform.h"

namespace landmark::testing {
namespace {

// A network the mediator has never heard of: it loads at once when asked and shows at once.
class FakeNetwork : public lm::Behaviour<FakeNetwork, BasicAdNetwork> {
  public:
    // The load is reported inside the request itself, so a test sees the queue filled without
    // advancing time. The flag is set first, so the mediator finds the video ready when it is
    // told.
    void RequestVideoAd() override {
        ++videoRequests;
        videoLoaded = true;
        // An adapter that has joined no mediator has nobody to report to.
        if (PXMediation* m = mediator()) m->VideoAdLoadSuccess(this);
    }
    void ShowVideoAd() override {
        ++videosShown;
        // The flag is cleared before the report, because the mediator answers a watched video with
        // a new request, which sets it again. Clearing it afterwards would mark the new video as
        // gone.
        videoLoaded = false;
        if (PXMediation* m = mediator()) m->VideoAdCompleted(this);
    }
    const char* ClassName() const override { return "FakeNetwork"; }
    const char* NetworkName() const override { return "fake"; }
    const char* PatternToken() const override { return "PXFake"; }
    // A lower rank comes earlier, so -1 puts this network ahead of Vungle although it is added
    // after it.
    int DefaultRank() const override { return -1; }

    int videoRequests = 0;
    int videosShown = 0;
};

// Names in list order let one comparison check both who is in a list and in which order, and a
// failure prints readable text.
std::vector<std::string> Names(const PXMediation::AdapterList& list) {
    std::vector<std::string> names;
    for (const BasicAdNetwork* a : list) names.emplace_back(a->NetworkName());
    return names;
}

class ServicesFrontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old engine is gone before the next one is made; assigning straight away would have
        // both alive for a moment. This matters because one test calls SetUp again for each of its
        // cases.
        engine.reset();
        engine = std::make_unique<lm::Engine>(lm::MakeHeadlessServices());
        // A stored consent answer keeps the first-run question from holding up the services.
        engine->prefs().SetInt("USERCONSENT", 1);
    }
    // The services object with adapters added by `addAdapters`, all in one build.
    template <class AddAdapters>
    PXUtilities* Build(AddAdapters addAdapters, lm::GameObject* parent = nullptr) {
        lm::Scene& scene = engine->scene();
        // The fields, the popup and the adapters are all put in place between BeginBuild and
        // EndBuild, so the object is complete when the build ends.
        scene.BeginBuild();
        services = scene.CreateObject("PXServices", parent);
        PXUtilities* px = services->AddComponent<PXUtilities>();
        px->gameBundle = "com.example.landmarks";
        px->consentPopUpPortrait = scene.CreateObject("PXConsentPopUp", services);
        px->consentPopUpPortrait->SetActive(false);
        addAdapters(services);
        scene.EndBuild();
        return px;
    }
    lm::AnalyticsRecorder& analytics() {
        return static_cast<lm::AnalyticsRecorder&>(engine->analytics());
    }

    std::unique_ptr<lm::Engine> engine;
    // The scene owns this object. After another SetUp the pointer is stale until Build sets it
    // again.
    lm::GameObject* services = nullptr;
};

TEST_F(ServicesFrontTest, AdaptersJoinInAnyOrderAndTheMediatorUsesThemInItsOwn) {
    using Add = void (*)(lm::GameObject*);
    const Add ironSource = [](lm::GameObject* o) { o->AddComponent<PXIronSourceImplementation>(); };
    const Add engineAds = [](lm::GameObject* o) { o->AddComponent<PXEngineAdsImplementation>(); };
    const Add vungle = [](lm::GameObject* o) { o->AddComponent<PXVungleImplementation>(); };
    struct Case {
        const char* name;
        std::vector<Add> order;
        std::vector<std::string> joined;
    } cases[] = {
        {"as the scene adds them",
         {ironSource, engineAds, vungle},
         {"ironsource", "engineads", "vungle"}},
        {"reversed", {vungle, engineAds, ironSource}, {"vungle", "engineads", "ironsource"}},
        {"banner network last",
         {engineAds, vungle, ironSource},
         {"engineads", "vungle", "ironsource"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an engine of its own, or the services object of the case before would
        // still be in the scene.
        SetUp();
        PXUtilities* px = Build([&c](lm::GameObject* o) {
            for (Add add : c.order) add(o);
        });
        // The mediator's own list keeps the order of joining; only the priority lists read after
        // the start are sorted.
        EXPECT_EQ(Names(px->mediation().adapters()), c.joined);
        px->StartAdNetwork("started by the test");
        // The same order is expected in all three cases, which shows that rank decides and not the
        // order of joining.
        const std::vector<std::string> defaults = {"ironsource", "engineads", "vungle"};
        EXPECT_EQ(Names(*px->interstitialImplementsPrioritized()), defaults);
        EXPECT_EQ(Names(*px->videoAdImplementsPrioritized()), defaults);
        ASSERT_NE(px->bannerNetwork(), nullptr);
        // NetworkName returns a C string, so the text has to be compared and not the pointer.
        EXPECT_STREQ(px->bannerNetwork()->NetworkName(), "ironsource");
    }
}

TEST_F(ServicesFrontTest, PatternsNameOnlyAdaptersThatJoinedAndTheBannerOnlyOneThatServesIt) {
    PXUtilities* px = Build([](lm::GameObject* o) {
        o->AddComponent<PXVungleImplementation>();
        o->AddComponent<PXEngineAdsImplementation>();
    });
    const std::vector<std::string> tokens = {"PXIronSource", "PXVungle", "PXEngineAds"};
    // The pattern asks for all three in an order that differs from the default one. The missing
    // adapter is passed over and the other two keep the pattern's order, Vungle first.
    px->ApplyInterstitialPattern(&tokens, "PXIronSource,PXVungle,PXEngineAds");
    EXPECT_EQ(Names(*px->interstitialImplementsPrioritized()),
              (std::vector<std::string>{"vungle", "engineads"}))
        << "no IronSource adapter on this object";
    px->ApplyBannerPattern({"PXVungle", "PXEngineAds", "PXIronSource"});
    EXPECT_EQ(px->bannerNetwork(), nullptr) << "neither joined adapter shows banners";
    // Starting picks a banner network by default, and it too must find none here.
    px->StartAdNetwork("started by the test");
    EXPECT_EQ(px->bannerNetwork(), nullptr);
    // No pattern was applied to videos, so they fall back to the default order, with the engine's
    // ads before Vungle.
    EXPECT_EQ(Names(*px->videoAdImplementsPrioritized()),
              (std::vector<std::string>{"engineads", "vungle"}));
}

TEST_F(ServicesFrontTest, ANetworkTheMediatorNeverHeardOfServesThroughTheInterfaceUntilDestroyed) {
    // Build returns only the services, so the adapter is carried out through the captured
    // reference.
    FakeNetwork* fake = nullptr;
    PXUtilities* px = Build([&fake](lm::GameObject* o) {
        o->AddComponent<PXVungleImplementation>();
        fake = o->AddComponent<FakeNetwork>();
    });
    px->StartAdNetwork("started by the test");
    EXPECT_EQ(Names(*px->videoAdImplementsPrioritized()),
              (std::vector<std::string>{"fake", "vungle"}))
        << "its rank puts it first";
    EXPECT_EQ(fake->videoRequests, 1) << "the top of the list is asked at the start";
    EXPECT_EQ(Names(px->videoAdQueue()), std::vector<std::string>{"fake"});
    int rewards = 0;
    // Show, completion, reward and the next request all run inside this call, since the fake
    // network never waits. That takes the requests from 1 to 2 and leaves the queue filled again.
    px->ShowVideoAd([&rewards] { ++rewards; }, nullptr);
    EXPECT_EQ(fake->videosShown, 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(fake->videoRequests, 2) << "asked again once the video was watched";
    EXPECT_EQ(Names(px->videoAdQueue()), std::vector<std::string>{"fake"});

    // The adapter is destroyed while its loaded video is still queued, the hardest moment for it.
    // The joined adapters, both priority lists and the queue must each drop it, or they would keep
    // a dangling pointer. The local pointer is dead from here on as well.
    engine->scene().DestroyComponent(fake);
    EXPECT_EQ(Names(px->mediation().adapters()), std::vector<std::string>{"vungle"});
    EXPECT_EQ(Names(px->mediation().DefaultPriorityList()), std::vector<std::string>{"vungle"});
    EXPECT_EQ(Names(*px->videoAdImplementsPrioritized()), std::vector<std::string>{"vungle"});
    EXPECT_TRUE(px->videoAdQueue().empty()) << "a destroyed adapter is never called again";
    bool notAvailable = false;
    // Vungle is still listed but has no loaded video, so the second callback runs and the reward
    // count stays at 1.
    px->ShowVideoAd([&rewards] { ++rewards; }, [&notAvailable] { notAvailable = true; });
    EXPECT_TRUE(notAvailable);
    EXPECT_EQ(rewards, 1);
}

TEST_F(ServicesFrontTest, ACopyKeepsTheConfigurationAndGetsServicesOfItsOwn) {
    lm::GameObject* shelf = engine->scene().CreateObject("Templates");
    shelf->SetActive(false);  // the original never wakes
    PXUtilities* original = Build(
        [](lm::GameObject* o) {
            o->AddComponent<PXIronSourceImplementation>();
            o->AddComponent<PXVungleImplementation>();
        },
        shelf);
    // A count of 1 on the original makes the copy's 0 telling: had the count been copied along,
    // the copy would show 1.
    original->RateGame(true);
    ASSERT_EQ(original->rateCounter(), 1);

    engine->scene().BeginBuild();
    // With no parent the copy stands outside the inactive shelf, so it wakes while the original
    // stays asleep.
    lm::GameObject* copyObject = engine->scene().Instantiate(*services, nullptr);
    engine->scene().EndBuild();
    PXUtilities* copy = copyObject->GetComponent<PXUtilities>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PXUtilities::Instance.find(), copy);
    EXPECT_EQ(copy->gameBundle, "com.example.landmarks");
    EXPECT_EQ(copy->rateCounter(), 0) << "the count is the original's own";
    // The adapters of the original never woke, so they never joined its mediator.
    EXPECT_TRUE(original->mediation().adapters().empty());
    ASSERT_EQ(copy->mediation().adapters().size(), 2u);
    for (const BasicAdNetwork* a : copy->mediation().adapters())
        EXPECT_EQ(a->gameObject(), copyObject) << a->NetworkName();
    // Games must be the very list of the copy's own remote control. Equal contents would not show
    // this, so the addresses are compared.
    EXPECT_EQ(&copy->Games, &copy->remoteControl().Games);
    copy->StartAdNetwork("started by the test");
    EXPECT_TRUE(copy->adNetworkStarted());
    EXPECT_FALSE(original->adNetworkStarted());
}

TEST_F(ServicesFrontTest, TheAnswerOfTheRunOutlivesAWipedStoreAndGatesAnalytics) {
    engine->prefs().DeleteAll();
    struct Case {
        const char* name;
        std::optional<bool> answer;  // recorded this run
        bool given, asked;           // read after the store was wiped
    } cases[] = {
        {"not asked", std::nullopt, false, false},
        {"given", true, true, true},
        {"refused", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->prefs().DeleteAll();
        // The engine and its recorder are shared by the cases, so events of the case before have
        // to go.
        analytics().Clear();
        // Declared ahead of the analytics that is built on it, so that it is also destroyed after
        // it.
        PXConsent consent;
        PXAnalytics events(consent);
        // The answer comes after the analytics was built, so the analytics has to ask for it at
        // the start and cannot settle it in its constructor.
        if (c.answer) consent.Record(*c.answer);
        engine->prefs().DeleteAll();
        EXPECT_EQ(consent.Given(), c.given);
        EXPECT_EQ(consent.Asked(), c.asked);
        // A refusal is written back too; only a question never answered leaves the store without
        // the key.
        EXPECT_EQ(engine->prefs().HasKey("USERCONSENT"), c.asked) << "written back";
        events.Start("key");
        events.LogEvent("Merge");
        EXPECT_EQ(events.started(), c.given);
        // With consent, Start and LogEvent together leave two entries; without it both are silent.
        EXPECT_EQ(analytics().Events().size(), c.given ? 2u : 0u);
    }
    // A store that lost the answer and a run that never read one stay unasked.
    engine->prefs().DeleteAll();
    // A new object has no answer in memory and finds none in the store, so nothing carries over
    // from the cases above.
    EXPECT_FALSE(PXConsent().Asked());
}

}  // namespace
}  // namespace landmark::testing
