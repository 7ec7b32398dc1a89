#pragma once
// The engine maker's ad service adapter. The service loads its placements by itself; the
// adapter polls their readiness every 0.1 s while a load is asked for (EngineAdsCheckLoop,
// from initialisation to the end of the process). 41 unready polls in a row (about 4.1 s)
// report a failure, and again every 41 polls: the adapter stays requested and keeps polling.
#include <string>

#include "platform/EngineAdsService.h"
#include "platform/Routine.h"
#include "services/BasicAdNetwork.h"

namespace landmark {

class PXEngineAdsImplementation : public lm::Behaviour<PXEngineAdsImplementation, BasicAdNetwork> {
  public:
    std::string ANDROIDID;
    std::string IOSID;
    bool TEST_MODE = false;
    std::string rewardedVideoPlacementString = "rewardedVideo";
    std::string videoPlacementString = "video";

    void InitializeAdNetwork() override;
    void RequestInterstitial() override;
    void RequestVideoAd() override;
    void ShowInterstitialAd() override;
    void ShowVideoAd() override;
    void ShowForcedVideoAd() override;
    const char* ClassName() const override { return "PXEngineAdsImplementation"; }
    const char* NetworkName() const override { return "engineads"; }
    const char* PatternToken() const override { return "PXEngineAds"; }
    int DefaultRank() const override { return 1; }

  private:
    lm::EngineAdsService* Service() const;
    lm::Routine EngineAdsCheckLoop();
    void CheckOnce();
    void ShowResult(lm::EngineAdsService::ShowResult result);
    lm::EngineAdsService::ShowCallback ResultCallback();

    bool videoForced = false;
    float timeOut = 0;
    float timeOutInterstitial = 0;
    bool loopRunning_ = false;
};

}  // namespace landmark
