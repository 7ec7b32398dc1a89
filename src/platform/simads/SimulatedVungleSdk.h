#pragma once
// The Vungle SDK of the simulated ad market. loadAd loads a placement and reports it playable
// or not; a played placement loads again by itself when the ad ends and is reported again. A
// placement whose id holds "rewarded" (any case) serves rewarded videos, every other one
// interstitials.
#include <map>
#include <optional>
#include <string>

#include "platform/VungleSdk.h"

namespace lm {

class SimulatedAdNetworks;

class SimulatedVungleSdk : public VungleSdk {
  public:
    explicit SimulatedVungleSdk(SimulatedAdNetworks& market) : market_(market) {}

    void init(std::string_view appId) override { initialized_ = true; }
    void updateConsentStatus(Consent consent, std::string_view version) override {
        consent_ = consent;
    }
    void loadAd(std::string_view placementId) override;
    void playAd(std::string_view placementId) override;
    void onPause() override { paused_ = true; }
    void onResume() override { paused_ = false; }

    std::optional<Consent> consent() const { return consent_; }
    bool initialized() const { return initialized_; }
    bool paused() const { return paused_; }

  private:
    struct Placement {
        bool loading = false;
        bool ready = false;
    };
    void Load(const std::string& id);

    SimulatedAdNetworks& market_;
    std::map<std::string, Placement, std::less<>> placements_;
    std::optional<Consent> consent_;
    bool initialized_ = false;
    bool paused_ = false;
};

}  // namespace lm
