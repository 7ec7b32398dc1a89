#pragma once
// The Vungle adapter: loads placements on request and learns from the SDK's playable events;
// a load not reported loaded within 3 s (interstitial) or 4 s (video) is reported failed by
// its own time-out, which checks only the loaded flag. Showing changes no flag: a shown
// interstitial counts as loaded until the SDK reports the placement again.
#include <string>

#include "platform/Routine.h"
#include "platform/VungleSdk.h"
#include "services/BasicAdNetwork.h"

namespace landmark {

class PXVungleImplementation : public lm::Behaviour<PXVungleImplementation, BasicAdNetwork> {
  public:
    std::string ANDROID_APP_ID, ANDROID_INT_PLCMT_ID, ANDROID_REWARDED_PLCMT_ID;
    std::string IOS_APP_ID, IOS_INT_PLCMT_ID, IOS_REWARDED_PLCMT_ID;

    void InitializeAdNetwork() override;
    void RequestInterstitial() override;
    void RequestVideoAd() override;
    void ShowInterstitialAd() override;
    void ShowVideoAd() override;
    const char* ClassName() const override { return "PXVungleImplementation"; }
    const char* NetworkName() const override { return "vungle"; }
    const char* PatternToken() const override { return "PXVungle"; }
    int DefaultRank() const override { return 2; }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

  private:
    lm::VungleSdk* Sdk() const;
    lm::Routine InterstitialTimeOut();
    lm::Routine VideoTimeOut();
    void AdPlayableEvent(const std::string& placementID, bool isReady);
    void OnAdFinishedEvent(const std::string& placementID, bool completedView);

    std::string APP_ID, INT_PLCMT_ID, REWARDED_PLCMT_ID;
};

}  // namespace landmark
