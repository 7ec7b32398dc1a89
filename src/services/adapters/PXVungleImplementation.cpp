/*
 * Loads and plays two Vungle placements, one for interstitials and one for rewarded videos, and
 * tells them apart by placement id. A request starts an SDK load together with a time-out
 * coroutine; the playable event or the time-out then sets the flags and informs the mediator. The
 * finished event reports completed views. InitializeAdNetwork must come before any request,
 * because it fills in the ids that both the loads and the event matching use.
 */
#include "services/adapters/PXVungleImplementation.h"

#include "platform/AdNetworks.h"
#include "services/PX.h"
#include "services/PXConstants.h"
#include "services/PXMediation.h"
#include "services/PXUtilities.h"

namespace landmark {

using C = PXConstants;

lm::VungleSdk* PXVungleImplementation::Sdk() const {
    lm::AdNetworks* sdks = Sdks();
    return sdks ? &sdks->vungle() : nullptr;
}

// The handlers capture a plain this pointer, so they have to be removed in OnDisable before the
// adapter goes away. The subscribed() check keeps a repeated enable from delivering each event
// twice.
void PXVungleImplementation::OnEnable() {
    lm::VungleSdk* sdk = Sdk();
    if (!sdk || subscribed()) return;
    Subscribe(sdk->adPlayableEvent, [this](const std::string& placement, bool ready) {
        AdPlayableEvent(placement, ready);
    });
    Subscribe(sdk->onAdFinishedEvent,
              [this](const std::string& placement, const lm::VungleSdk::AdFinishedEventArgs& a) {
                  OnAdFinishedEvent(placement, a.IsCompletedView);
              });
}

void PXVungleImplementation::OnDisable() {
    UnsubscribeAll();
}

void PXVungleImplementation::InitializeAdNetwork() {
    // The working ids are copied before the SDK check, and everything below uses these copies, not
    // the platform-specific fields.
    APP_ID = ANDROID_APP_ID;
    INT_PLCMT_ID = ANDROID_INT_PLCMT_ID;
    REWARDED_PLCMT_ID = ANDROID_REWARDED_PLCMT_ID;
    lm::VungleSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->init(APP_ID);
    sdk->updateConsentStatus(PXUtilities::USERCONSENT() ? lm::VungleSdk::Consent::Accepted
                                                        : lm::VungleSdk::Consent::Denied,
                             "1.0");
}

// The SDK has separate calls for leaving and returning, so the single flag is split here.
void PXVungleImplementation::OnApplicationPause(bool paused) {
    lm::VungleSdk* sdk = Sdk();
    if (!sdk) return;
    if (paused)
        sdk->onPause();
    else
        sdk->onResume();
}

// The requested flag blocks a second load, and with it a second timer, while one is pending. The
// loaded flag is cleared first because the time-out judges by it alone: a leftover true would hide
// a load that never arrives.
void PXVungleImplementation::RequestInterstitial() {
    if (interstitialRequested) return;
    PX::Log("Vungle Interstitial Requested");
    interstitialRequested = true;
    interstitialLoaded = false;
    if (lm::VungleSdk* sdk = Sdk()) sdk->loadAd(INT_PLCMT_ID);
    StartCoroutine(InterstitialTimeOut());
    SendAdEvent(C::VUNGLE, C::INTERSTITIAL, C::REQUESTED);
}

// Example: a playable event after 2 s sets the loaded flag, and the timer ends quietly at 3 s.
// With no event by then the failure is reported, yet an event at 5 s still marks the ad loaded and
// reports success, as AdPlayableEvent does not ask whether a request is open.
lm::Routine PXVungleImplementation::InterstitialTimeOut() {
    co_await lm::WaitForSeconds(3);
    if (interstitialLoaded) co_return;
    PX::Log("Vungle Interstitial Failed Timed Out");
    interstitialRequested = false;
    interstitialLoaded = false;
    if (PXMediation* m = mediator()) m->InterstitialLoadFailed(this);
    SendAdEvent(C::VUNGLE, C::INTERSTITIAL, C::FAILED);
}

// Works like RequestInterstitial, with its own flags and timer, so both kinds can load side by
// side.
void PXVungleImplementation::RequestVideoAd() {
    if (videoRequested) return;
    PX::Log("Vungle Video Requested");
    videoRequested = true;
    videoLoaded = false;
    if (lm::VungleSdk* sdk = Sdk()) sdk->loadAd(REWARDED_PLCMT_ID);
    StartCoroutine(VideoTimeOut());
    SendAdEvent(C::VUNGLE, C::REWARDEDVIDEO, C::REQUESTED);
}

lm::Routine PXVungleImplementation::VideoTimeOut() {
    co_await lm::WaitForSeconds(4);
    if (videoLoaded) co_return;
    PX::Log("Vungle VideoAd Failed Timed Out");
    // Cleared before the mediator is told, so that a new request made during that call is
    // accepted.
    videoRequested = false;
    videoLoaded = false;
    if (PXMediation* m = mediator()) m->VideoAdLoadFailed(this);
    SendAdEvent(C::VUNGLE, C::REWARDEDVIDEO, C::FAILED);
}

void PXVungleImplementation::AdPlayableEvent(const std::string& placementID, bool isReady) {
    const bool interstitial = placementID == INT_PLCMT_ID;
    // Events for other placements are dropped here. From this point on, anything that is not the
    // interstitial must be the rewarded video, which the plain else branches rely on.
    if (!interstitial && placementID != REWARDED_PLCMT_ID) return;
    PXMediation* m = mediator();
    if (isReady && interstitial) {
        interstitialRequested = false;
        interstitialLoaded = true;
        PX::Log("Vungle Interstitial Loaded");
        if (m) m->InterstitialLoadSuccess(this);
        SendAdEvent(C::VUNGLE, C::INTERSTITIAL, C::LOADED);
    } else if (isReady) {
        videoRequested = false;
        videoLoaded = true;
        PX::Log("Vungle Video Loaded");
        if (m) m->VideoAdLoadSuccess(this);
        SendAdEvent(C::VUNGLE, C::REWARDEDVIDEO, C::LOADED);
    } else if (interstitial) {
        PX::Log("Vungle Interstitial Failed");
        interstitialRequested = false;
        interstitialLoaded = false;
        if (m) m->InterstitialLoadFailed(this);
        SendAdEvent(C::VUNGLE, C::INTERSTITIAL, C::FAILED);
    } else {
        PX::Log("Vungle Video Failed");
        videoRequested = false;
        videoLoaded = false;
        if (m) m->VideoAdLoadFailed(this);
        SendAdEvent(C::VUNGLE, C::REWARDEDVIDEO, C::FAILED);
    }
}

void PXVungleImplementation::ShowInterstitialAd() {
    if (lm::VungleSdk* sdk = Sdk()) sdk->playAd(INT_PLCMT_ID);
    SendAdEvent(C::VUNGLE, C::INTERSTITIAL, C::SHOWN);
}

// SHOWN is sent as soon as playback is asked for; whether the view counts is decided in
// OnAdFinishedEvent.
void PXVungleImplementation::ShowVideoAd() {
    if (lm::VungleSdk* sdk = Sdk()) sdk->playAd(REWARDED_PLCMT_ID);
    SendAdEvent(C::VUNGLE, C::REWARDEDVIDEO, C::SHOWN);
}

// A view broken off early ends here: the mediator gets no completion, no event is sent and the
// flags stay as they were.
void PXVungleImplementation::OnAdFinishedEvent(const std::string& placementID, bool completedView) {
    if (!completedView) return;
    PXMediation* m = mediator();
    if (placementID == INT_PLCMT_ID) {
        PX::Log("Vungle Interstitial Completed");
        if (m) m->InterstitialCompleted();
        SendAdEvent(C::VUNGLE, C::INTERSTITIAL, C::COMPLETED);
    } else if (placementID == REWARDED_PLCMT_ID) {
        PX::Log("Vungle Video Completed");
        // The video is used up, so the flags are reset before the mediator is told, and a request
        // for the next one can be made within that call.
        videoRequested = false;
        videoLoaded = false;
        if (m) m->VideoAdCompleted(this);
        SendAdEvent(C::VUNGLE, C::REWARDEDVIDEO, C::COMPLETED);
    }
}

}  // namespace landmark
