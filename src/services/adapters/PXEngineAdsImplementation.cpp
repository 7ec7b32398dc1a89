/*
 * Settles ad requests by polling, since the service is only ever asked whether a placement is
 * ready. A request just raises a flag; CheckOnce later finds the placement ready or counts towards
 * a time-out, then tells the mediator and sends an ad event. A forced video goes from ready
 * straight to shown, while finished video views come back through the result callback.
 * InitializeAdNetwork has to run first, because it starts the loop without which no request is
 * ever answered.
 */
#include "services/adapters/PXEngineAdsImplementation.h"

#include "platform/AdNetworks.h"
#include "platform/Object.h"
#include "services/PX.h"
#include "services/PXConstants.h"
#include "services/PXMediation.h"
#include "services/PXUtilities.h"

namespace landmark {

using C = PXConstants;

lm::EngineAdsService* PXEngineAdsImplementation::Service() const {
    lm::AdNetworks* sdks = Sdks();
    return sdks ? &sdks->engineAds() : nullptr;
}

// Consent is handed over before Initialize, so the service starts with the player's choice already
// set. The loop starts even when there is no service; requests then run into the time-out instead
// of hanging.
void PXEngineAdsImplementation::InitializeAdNetwork() {
    if (lm::EngineAdsService* service = Service()) {
        service->SetMetaData("gdpr", "consent", PXUtilities::USERCONSENT() ? "true" : "false");
        service->Initialize(ANDROIDID, TEST_MODE);
    }
    // A second loop would add to the same counters twice per 0.1 s and halve the time-outs to
    // about 2 s. The flag is never cleared, so repeated initialisation keeps the one loop.
    if (!loopRunning_) StartCoroutine(EngineAdsCheckLoop());
}

// The callback can outlive the adapter while an ad is on screen, so it holds a weak reference and
// drops a result that arrives too late.
lm::EngineAdsService::ShowCallback PXEngineAdsImplementation::ResultCallback() {
    lm::WeakRef<PXEngineAdsImplementation> self(this);
    return [self](lm::EngineAdsService::ShowResult result) {
        if (PXEngineAdsImplementation* adapter = self.get()) adapter->ShowResult(result);
    };
}

void PXEngineAdsImplementation::RequestVideoAd() {
    if (videoRequested) return;
    PX::Log("EngineAds Video Requested");
    videoRequested = true;
    SendAdEvent(C::ENGINE, C::REWARDEDVIDEO, C::REQUESTED);
}

void PXEngineAdsImplementation::RequestInterstitial() {
    if (interstitialRequested) return;
    PX::Log("EngineAds Interstitial Requested");
    interstitialRequested = true;
    SendAdEvent(C::ENGINE, C::INTERSTITIAL, C::REQUESTED);
}

lm::Routine PXEngineAdsImplementation::EngineAdsCheckLoop() {
    loopRunning_ = true;
    for (;;) {
        co_await lm::WaitForSeconds(0.1f);
        CheckOnce();
    }
}

void PXEngineAdsImplementation::CheckOnce() {
    lm::EngineAdsService* service = Service();
    // Video and interstitial have separate flags and counters, so both can be pending at once and
    // time out independently.
    if (videoRequested) {
        videoLoaded = service && service->IsReady(rewardedVideoPlacementString);
        if (videoLoaded) {
            // Start the next request from zero. After 12 misses the counter stands near 1.2; left
            // there, the next request would fail after about 2.8 s instead of 4.
            timeOut = 0;
            videoRequested = false;
            videoLoaded = true;
            // A forced video is shown on the spot, so the mediator hears nothing of the load, only
            // of a finished view through ShowResult.
            if (videoForced) {
                PX::Log("Engine Video Forced Show");
                service->Show(rewardedVideoPlacementString, ResultCallback());
                SendAdEvent(C::ENGINE, C::FORCEDREWARDEDVIDEO, C::SHOWN);
            } else {
                PX::Log("Engine Video Loaded");
                if (PXMediation* m = mediator()) m->VideoAdLoadSuccess(this);
                SendAdEvent(C::ENGINE, C::REWARDEDVIDEO, C::LOADED);
            }
        } else {
            timeOut += 0.1f;  // single precision: forty steps stay just below 4
            if (timeOut >= 4.0f) {
                PX::Log("Engine Video Failed Timed Out");
                videoRequested = true;  // stays requested and keeps polling
                videoLoaded = false;
                // The request loses its force here: should the placement become ready later, it is
                // reported as an ordinary load and waits for ShowVideoAd.
                videoForced = false;
                timeOut = 0;
                if (PXMediation* m = mediator()) m->VideoAdLoadFailed(this);
                SendAdEvent(C::ENGINE, C::REWARDEDVIDEO, C::FAILED);
            }
        }
    }
    if (interstitialRequested) {
        interstitialLoaded = service && service->IsReady(videoPlacementString);
        if (interstitialLoaded) {
            timeOutInterstitial = 0;
            interstitialRequested = false;
            interstitialLoaded = true;
            PX::Log("Engine Interstitial Loaded");
            if (PXMediation* m = mediator()) m->InterstitialLoadSuccess(this);
            SendAdEvent(C::ENGINE, C::INTERSTITIAL, C::LOADED);
        } else {
            timeOutInterstitial += 0.1f;
            // The requested flag is left set, so RequestInterstitial returns early from now on,
            // and a placement that fills late still reaches the mediator as a success after this
            // failure.
            if (timeOutInterstitial >= 4.0f) {
                PX::Log("Engine Interstitial Failed Timed Out");
                timeOutInterstitial = 0;
                interstitialLoaded = false;
                if (PXMediation* m = mediator()) m->InterstitialLoadFailed(this);
                SendAdEvent(C::ENGINE, C::INTERSTITIAL, C::FAILED);
            }
        }
    }
}

void PXEngineAdsImplementation::ShowVideoAd() {
    PX::Log("EngineAds Video Show");
    if (lm::EngineAdsService* service = Service())
        service->Show(rewardedVideoPlacementString, ResultCallback());
    videoRequested = false;
    videoLoaded = false;
    SendAdEvent(C::ENGINE, C::REWARDEDVIDEO, C::SHOWN);
}

void PXEngineAdsImplementation::ShowResult(lm::EngineAdsService::ShowResult result) {
    // Only a finished view counts; skipped and failed shows report nothing.
    if (result != lm::EngineAdsService::ShowResult::Finished) return;
    PX::Log("Engine Ads Video Completed");
    videoRequested = false;
    videoLoaded = false;
    videoForced = false;
    if (PXMediation* m = mediator()) m->VideoAdCompleted(this);
    SendAdEvent(C::ENGINE, C::REWARDEDVIDEO, C::COMPLETED);
}

// Does nothing while a video is pending or loaded, so a request already under way is never turned
// into a forced one.
void PXEngineAdsImplementation::ShowForcedVideoAd() {
    if (videoRequested || videoLoaded) return;
    PX::Log("EngineAds Video Forced");
    videoRequested = true;
    videoLoaded = false;
    videoForced = true;
    SendAdEvent(C::ENGINE, C::FORCEDREWARDEDVIDEO, C::REQUESTED);
}

void PXEngineAdsImplementation::ShowInterstitialAd() {
    PX::Log("EngineAds Interstitial Show");
    // Interstitials use videoPlacementString, the same placement CheckOnce polls for them. No
    // callback is passed, so ShowResult stays reserved for rewarded views.
    if (lm::EngineAdsService* service = Service()) service->Show(videoPlacementString);
    SendAdEvent(C::ENGINE, C::INTERSTITIAL, C::SHOWN);
    // Cleared before the mediator is told, so that a new RequestInterstitial made during that call
    // is not turned away by its own guard.
    interstitialRequested = false;
    interstitialLoaded = false;
    // Reported at once: the service tells nothing about how an interstitial ends.
    if (PXMediation* m = mediator()) m->InterstitialCompleted();
    SendAdEvent(C::ENGINE, C::INTERSTITIAL, C::COMPLETED);
}

}  // namespace landmark
