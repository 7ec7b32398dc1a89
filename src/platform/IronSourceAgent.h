#pragma once
// The IronSource SDK's agent as the game uses it: consent, start, the banner, interstitials
// loaded on request, rewarded videos that the SDK loads by itself and announces through
// availability changes. Events are raised on the main thread.
#include <string>
#include <string_view>

#include "platform/Event.h"

namespace lm {

class IronSourceAgent {
  public:
    enum class BannerSize { SMART };
    enum class BannerPosition { TOP = 1, BOTTOM = 2 };

    virtual ~IronSourceAgent() = default;

    virtual void setConsent(bool consent) = 0;
    virtual void init(std::string_view appKey) = 0;
    virtual void validateIntegration() = 0;
    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void destroyBanner() = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void onApplicationPause(bool paused) = 0;

    Event<> onInterstitialAdReadyEvent;
    Event<const std::string&> onInterstitialAdLoadFailedEvent;  // the error
    Event<> onInterstitialAdShowSucceededEvent;
    Event<const std::string&> onInterstitialAdShowFailedEvent;
    Event<> onInterstitialAdClickedEvent;
    Event<> onInterstitialAdOpenedEvent;
    Event<> onInterstitialAdClosedEvent;
    Event<bool> onRewardedVideoAvailabilityChangedEvent;
    Event<> onRewardedVideoAdOpenedEvent;
    Event<> onRewardedVideoAdClosedEvent;
    Event<> onRewardedVideoAdStartedEvent;
    Event<> onRewardedVideoAdEndedEvent;
    Event<const std::string&> onRewardedVideoAdRewardedEvent;    // the placement
    Event<const std::string&> onRewardedVideoAdShowFailedEvent;  // the error
};

}  // namespace lm
