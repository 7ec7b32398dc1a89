#pragma once
// The IronSource agent of the simulated ad market. Interstitials load on request; rewarded
// videos load by themselves from init on, and every change of their availability is
// announced (the first failed load announces "not available", a show makes the video
// unavailable until the next one has loaded). Events come out of the market's Poll.
#include <optional>

#include "platform/IronSourceAgent.h"

namespace lm {

class SimulatedAdNetworks;

class SimulatedIronSourceAgent : public IronSourceAgent {
  public:
    explicit SimulatedIronSourceAgent(SimulatedAdNetworks& market) : market_(market) {}

    void setConsent(bool consent) override { consent_ = consent; }
    void init(std::string_view appKey) override;
    void validateIntegration() override {}
    void loadBanner(BannerSize size, BannerPosition position) override { banner_ = true; }
    void destroyBanner() override { banner_ = false; }
    void loadInterstitial() override;
    void showInterstitial() override;
    void showRewardedVideo() override;
    void onApplicationPause(bool paused) override { paused_ = paused; }

    std::optional<bool> consent() const { return consent_; }
    bool initialized() const { return initialized_; }
    bool bannerShown() const { return banner_; }
    bool paused() const { return paused_; }

  private:
    void LoadVideo();
    void AnnounceVideo(bool available);

    SimulatedAdNetworks& market_;
    std::optional<bool> consent_;
    bool initialized_ = false;
    bool banner_ = false;
    bool paused_ = false;
    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;
    bool videoLoading_ = false;
    bool videoAvailable_ = false;
    std::optional<bool> announced_;
};

}  // namespace lm
