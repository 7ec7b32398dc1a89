/*
 * Translates between the mediator's requests and the IronSource SDK's events. Requests and shows
 * call the agent and set the loaded and requested flags; the outcome arrives later in the handlers
 * subscribed in OnEnable, which update the flags, tell the mediator and send an ad event. Without
 * that subscription an ad could be requested but its result would never be noticed. Without an
 * agent the SDK calls are skipped, while the flags and ad events of a request or show still go
 * ahead.
 */
#include "services/adapters/PXIronSourceImplementation.h"

#include "platform/AdNetworks.h"
#include "services/PX.h"
#include "services/PXConstants.h"
#include "services/PXMediation.h"
#include "services/PXUtilities.h"

namespace landmark {

using C = PXConstants;

lm::IronSourceAgent* PXIronSourceImplementation::Agent() const {
    lm::AdNetworks* sdks = Sdks();
    return sdks ? &sdks->ironSource() : nullptr;
}

// Subscribing twice would report each load and each reward twice, hence the subscribed() check.
// With no agent nothing is subscribed, and a later enable can try again.
void PXIronSourceImplementation::OnEnable() {
    lm::IronSourceAgent* agent = Agent();
    if (!agent || subscribed()) return;
    Subscribe(agent->onInterstitialAdReadyEvent, [this] { InterstitialAdReadyEvent(); });
    // The SDK's error text is dropped: the mediator learns only that this network failed, not why.
    Subscribe(agent->onInterstitialAdLoadFailedEvent,
              [this](const std::string&) { InterstitialAdLoadFailedEvent(); });
    Subscribe(agent->onInterstitialAdClosedEvent, [this] { InterstitialAdClosedEvent(); });
    Subscribe(agent->onRewardedVideoAvailabilityChangedEvent,
              [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
    Subscribe(agent->onRewardedVideoAdRewardedEvent,
              [this](const std::string&) { RewardedVideoAdRewardedEvent(); });
    // Subscribed, and deliberately ignored: show failures and the rest change nothing.
    Subscribe(agent->onInterstitialAdShowSucceededEvent, [] {});
    Subscribe(agent->onInterstitialAdShowFailedEvent, [](const std::string&) {});
    Subscribe(agent->onInterstitialAdClickedEvent, [] {});
    Subscribe(agent->onInterstitialAdOpenedEvent, [] {});
    Subscribe(agent->onRewardedVideoAdOpenedEvent, [] {});
    Subscribe(agent->onRewardedVideoAdClosedEvent, [] {});
    Subscribe(agent->onRewardedVideoAdStartedEvent, [] {});
    Subscribe(agent->onRewardedVideoAdEndedEvent, [] {});
    Subscribe(agent->onRewardedVideoAdShowFailedEvent, [](const std::string&) {});
}

void PXIronSourceImplementation::OnDisable() {
    // Unsubscribed as well, so that no SDK event reaches an adapter that is gone.
    UnsubscribeAll();
}

// Consent goes in before init, so the SDK starts with the player's choice already known. It is
// read once here; a choice changed later reaches the SDK only if this method runs again.
void PXIronSourceImplementation::InitializeAdNetwork() {
    appKey = appKeyAndroid;
    lm::IronSourceAgent* agent = Agent();
    if (!agent) return;
    agent->setConsent(PXUtilities::USERCONSENT());
    agent->init(appKey);
    agent->validateIntegration();
}

void PXIronSourceImplementation::OnApplicationPause(bool paused) {
    if (lm::IronSourceAgent* agent = Agent()) agent->onApplicationPause(paused);
}

// There is no guard against repeats, so each call asks the SDK for a banner again. The request is
// the only banner event sent, as no banner outcome is subscribed to.
void PXIronSourceImplementation::RequestBanner() {
    if (lm::IronSourceAgent* agent = Agent())
        agent->loadBanner(lm::IronSourceAgent::BannerSize::SMART, bannerPosition);
    SendAdEvent(C::IRONSOURCE, C::BANNER, C::REQUESTED);
}

void PXIronSourceImplementation::DestroyBanner() {
    if (lm::IronSourceAgent* agent = Agent()) agent->destroyBanner();
}

// One load at a time: further calls are ignored until the ready, failed or closed event, or a
// show, clears the requested flag. Asking again when an interstitial is already loaded starts a
// new load and marks the old one as not loaded.
void PXIronSourceImplementation::RequestInterstitial() {
    if (interstitialRequested) return;
    PX::Log("IronSource Interstitial Requested");
    if (lm::IronSourceAgent* agent = Agent()) agent->loadInterstitial();
    interstitialRequested = true;
    interstitialLoaded = false;
    SendAdEvent(C::IRONSOURCE, C::INTERSTITIAL, C::REQUESTED);
}

void PXIronSourceImplementation::InterstitialAdReadyEvent() {
    PX::Log("IronSource Interstitial Loaded");
    interstitialRequested = false;
    interstitialLoaded = true;
    if (PXMediation* m = mediator()) m->InterstitialLoadSuccess(this);
    SendAdEvent(C::IRONSOURCE, C::INTERSTITIAL, C::LOADED);
}

void PXIronSourceImplementation::InterstitialAdLoadFailedEvent() {
    PX::Log("IronSource Interstitial Failed");
    // The flags change before the mediator is told, so that a retry made within that call passes
    // the guard in RequestInterstitial.
    interstitialRequested = false;
    interstitialLoaded = false;
    if (PXMediation* m = mediator()) m->InterstitialLoadFailed(this);
    SendAdEvent(C::IRONSOURCE, C::INTERSTITIAL, C::FAILED);
}

// The mediator is not told here. It hears of completion from InterstitialAdClosedEvent, once the
// player has closed the ad.
void PXIronSourceImplementation::ShowInterstitialAd() {
    PX::Log("IronSource Interstitial Show");
    if (lm::IronSourceAgent* agent = Agent()) agent->showInterstitial();
    interstitialRequested = false;
    interstitialLoaded = false;
    SendAdEvent(C::IRONSOURCE, C::INTERSTITIAL, C::SHOWN);
}

void PXIronSourceImplementation::InterstitialAdClosedEvent() {
    interstitialRequested = false;
    interstitialLoaded = false;
    if (PXMediation* m = mediator()) m->InterstitialCompleted();
    SendAdEvent(C::IRONSOURCE, C::INTERSTITIAL, C::COMPLETED);
}

void PXIronSourceImplementation::RequestVideoAd() {
    if (videoRequested) return;
    PX::Log("IronSource Video Requested");
    videoRequested = true;
    videoLoaded = false;
    SendAdEvent(C::IRONSOURCE, C::REWARDEDVIDEO, C::REQUESTED);
    // No SDK call: the SDK loads rewarded videos by itself and reports their availability.
}

// Each change is passed on as a load result. For example, a video becoming available marks it
// loaded and reports success; if it then becomes unavailable, the same adapter reports a failure
// and can be asked again.
void PXIronSourceImplementation::RewardedVideoAvailabilityChangedEvent(bool available) {
    if (available) {
        PX::Log("IronSource Video Loaded");
        videoRequested = false;
        videoLoaded = true;
        if (PXMediation* m = mediator()) m->VideoAdLoadSuccess(this);
        SendAdEvent(C::IRONSOURCE, C::REWARDEDVIDEO, C::LOADED);
    } else {
        PX::Log("IronSource Video Failed");
        videoRequested = false;
        videoLoaded = false;
        if (PXMediation* m = mediator()) m->VideoAdLoadFailed(this);
        SendAdEvent(C::IRONSOURCE, C::REWARDEDVIDEO, C::FAILED);
    }
}

// Clearing the loaded flag makes one load good for one show; the next availability change sets it
// again.
void PXIronSourceImplementation::ShowVideoAd() {
    PX::Log("IronSource Video Show");
    if (lm::IronSourceAgent* agent = Agent()) agent->showRewardedVideo();
    videoRequested = false;
    videoLoaded = false;
    SendAdEvent(C::IRONSOURCE, C::REWARDEDVIDEO, C::SHOWN);
}

// Completion hangs on the reward, not on the video closing, so a view that earns nothing is never
// counted. The flags are left alone: ShowVideoAd has cleared them, and if the SDK has meanwhile
// announced the next video, resetting them would lose it.
void PXIronSourceImplementation::RewardedVideoAdRewardedEvent() {
    if (PXMediation* m = mediator()) m->VideoAdCompleted(this);
    SendAdEvent(C::IRONSOURCE, C::REWARDEDVIDEO, C::COMPLETED);
}

}  // namespace landmark
