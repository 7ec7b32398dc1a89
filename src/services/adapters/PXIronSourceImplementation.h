#pragma once
// The IronSource adapter: interstitials loaded on request and announced by the SDK's ready and
// failed events; rewarded videos that the SDK loads by itself, announced through availability
// changes (which count whether or not a load was asked for). Also the banner network.
#include <string>

#include "platform/IronSourceAgent.h"
#include "services/BasicAdNetwork.h"

namespace landmark {

class PXIronSourceImplementation
    : public lm::Behaviour<PXIronSourceImplementation, BasicAdNetwork> {
  public:
    std::string appKeyAndroid;  // never logged
    std::string appKeyIOS;
    lm::IronSourceAgent::BannerPosition bannerPosition =
        lm::IronSourceAgent::BannerPosition::BOTTOM;

    void InitializeAdNetwork() override;
    void RequestBanner() override;
    void DestroyBanner() override;
    void RequestInterstitial() override;
    void RequestVideoAd() override;
    void ShowInterstitialAd() override;
    void ShowVideoAd() override;
    const char* ClassName() const override { return "PXIronSourceImplementation"; }
    const char* NetworkName() const override { return "ironsource"; }
    const char* PatternToken() const override { return "PXIronSource"; }
    int DefaultRank() const override { return 0; }
    bool ServesBanners() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

  private:
    lm::IronSourceAgent* Agent() const;
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdRewardedEvent();

    std::string appKey;
};

}  // namespace landmark
