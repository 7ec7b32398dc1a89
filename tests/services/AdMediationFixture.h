#pragma once
// The services object alone on a headless engine: PXUtilities with its three real adapters
// over the simulated ad networks, which start with no fill; a test sets each network's fill
// and latency and moves time on. The player's consent is stored first unless the test says
// otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/headless/AnalyticsRecorder.h"
#include "platform/simads/SimulatedAdNetworks.h"
#include "services/PXUtilities.h"
#include "services/adapters/PXEngineAdsImplementation.h"
#include "services/adapters/PXIronSourceImplementation.h"
#include "services/adapters/PXVungleImplementation.h"
#include "sim/HeadlessPlatform.h"

namespace landmark::testing {

class AdMediationTest : public ::testing::Test {
  protected:
    using Kind = lm::AdNetworks::Kind;
    static constexpr double kFrame = 1.0 / 60;
    enum Network { IronSource = 0, EngineAds = 1, Vungle = 2 };

    // Builds the services object; `consent` is stored first (nullopt: never asked).
    void Build(std::optional<bool> consent = true) {
        engine.reset();
        engine = std::make_unique<lm::Engine>(lm::MakeHeadlessServices());
        if (consent) engine->prefs().SetInt("USERCONSENT", *consent ? 1 : 0);
        lm::Scene& scene = engine->scene();
        scene.BeginBuild();
        lm::GameObject* object = scene.CreateObject("PXServices");
        px = object->AddComponent<PXUtilities>();
        px->gameBundle = "com.example.landmarks";
        px->domain = "landmarkstudio";
        px->consentPopUpPortrait = scene.CreateObject("PXConsentPopUp", object);
        px->consentPopUpPortrait->SetActive(false);
        ironSource = object->AddComponent<PXIronSourceImplementation>();
        engineAds = object->AddComponent<PXEngineAdsImplementation>();
        vungle = object->AddComponent<PXVungleImplementation>();
        vungle->ANDROID_INT_PLCMT_ID = "INTERSTITIAL-1";
        vungle->ANDROID_REWARDED_PLCMT_ID = "REWARDED-1";
        scene.EndBuild();
    }
    void SetUp() override { Build(); }

    lm::SimulatedAdNetworks& ads() {
        return static_cast<lm::SimulatedAdNetworks&>(*engine->services().ads);
    }
    lm::AnalyticsRecorder& analytics() {
        return static_cast<lm::AnalyticsRecorder&>(engine->analytics());
    }
    void Fill(Network n, Kind kind, double fill, double latency) {
        lm::SimulatedAdKindSettings s;
        s.fill = fill;
        s.latency = s.latencyMax = latency;
        ads().Configure(n, kind, s);
    }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) engine->Frame(kFrame);
    }
    // Past the 1 s start-up wait and the 6 s delayed start.
    void StartNetworks() {
        Seconds(7.1);
        ASSERT_TRUE(px->adNetworkStarted());
    }
    std::vector<std::string> Names(const PXUtilities::AdapterList& queue) const {
        std::vector<std::string> names;
        for (const BasicAdNetwork* a : queue) names.emplace_back(a->NetworkName());
        return names;
    }
    // How often an adapter event (network, kind, state) was sent.
    int Count(const std::string& network, const std::string& kind, const std::string& state) {
        int n = 0;
        for (const auto& e : analytics().Events()) {
            auto it = e.parameters.find(kind);
            n += e.name == network && it != e.parameters.end() && it->second == state;
        }
        return n;
    }

    std::unique_ptr<lm::Engine> engine;
    PXUtilities* px = nullptr;
    PXIronSourceImplementation* ironSource = nullptr;
    PXEngineAdsImplementation* engineAds = nullptr;
    PXVungleImplementation* vungle = nullptr;
};

}  // namespace landmark::testing
