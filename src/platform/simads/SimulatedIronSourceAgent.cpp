/*
 * Turns the market's load and show results into the agent's events, with a loading flag and an
 * available flag for each of the two kinds of ad. An interstitial goes through one load and one
 * show per request, while LoadVideo keeps itself going: init starts it, a failed load schedules it
 * again and the end of a shown video calls it once more. Flags change before the matching event is
 * raised, so a listener that calls back into the agent sees the new state. The callbacks hold
 * `this`, so the agent has to outlive them.
 */
#include "platform/simads/SimulatedIronSourceAgent.h"

#include <string>

#include "platform/simads/SimulatedAdNetworks.h"

namespace lm {
namespace {
constexpr const char* kPlacement = "DefaultRewardedVideo";
constexpr double kRetrySeconds = 1;  // between failed video loads
}  // namespace

void SimulatedIronSourceAgent::init(std::string_view appKey) {
    // A repeated init must not start a second chain of video loads.
    if (initialized_) return;
    initialized_ = true;
    LoadVideo();
}

void SimulatedIronSourceAgent::AnnounceVideo(bool available) {
    // `announced_` starts empty, which equals neither true nor false, so the first call gets
    // through even with false. Failures in a row, false, false, false, raise a single event.
    if (announced_ == available) return;
    announced_ = available;
    onRewardedVideoAvailabilityChangedEvent.Invoke(available);
}

void SimulatedIronSourceAgent::LoadVideo() {
    if (videoLoading_ || videoAvailable_) return;
    videoLoading_ = true;
    market_.Load(SimulatedAdNetworks::kIronSource, AdNetworks::Kind::Video, [this](bool filled) {
        videoLoading_ = false;
        if (filled) {
            videoAvailable_ = true;
            AnnounceVideo(true);
            return;
        }
        AnnounceVideo(false);
        // The loading flag is already down here, otherwise the retry would return at the guard
        // above.
        market_.After(kRetrySeconds, [this] { LoadVideo(); });
    });
}

void SimulatedIronSourceAgent::loadInterstitial() {
    if (!initialized_) {
        market_.After(0, [this] { onInterstitialAdLoadFailedEvent.Invoke("init not called"); });
        return;
    }
    if (interstitialReady_) {
        // An ad that is already waiting is reported again without asking the market for another.
        market_.After(0, [this] { onInterstitialAdReadyEvent.Invoke(); });
        return;
    }
    // A request during a load adds nothing: the event of the running load answers both.
    if (interstitialLoading_) return;
    interstitialLoading_ = true;
    market_.Load(SimulatedAdNetworks::kIronSource, AdNetworks::Kind::Interstitial,
                 [this](bool filled) {
                     interstitialLoading_ = false;
                     interstitialReady_ = filled;
                     if (filled)
                         onInterstitialAdReadyEvent.Invoke();
                     else
                         onInterstitialAdLoadFailedEvent.Invoke("No Fill");
                 });
}

void SimulatedIronSourceAgent::showInterstitial() {
    // The market is asked only when an ad is ready; its refusal and a missing ad end in the same
    // event below.
    const bool shown = interstitialReady_ &&
                       market_.Show(SimulatedAdNetworks::kIronSource,
                                    AdNetworks::Kind::Interstitial, [this](AdNetworks::Outcome o) {
                                        if (o == AdNetworks::Outcome::Failed) {
                                            onInterstitialAdShowFailedEvent.Invoke("Show Fail");
                                            return;
                                        }
                                        onInterstitialAdClosedEvent.Invoke();
                                    });
    if (!shown) {
        market_.After(0, [this] { onInterstitialAdShowFailedEvent.Invoke("No ads to show"); });
        return;
    }
    // The ad is used up and, unlike a video, not replaced until loadInterstitial is called again.
    interstitialReady_ = false;
    market_.After(0, [this] {
        onInterstitialAdOpenedEvent.Invoke();
        onInterstitialAdShowSucceededEvent.Invoke();
    });
}

void SimulatedIronSourceAgent::showRewardedVideo() {
    const bool shown = videoAvailable_ &&
                       market_.Show(SimulatedAdNetworks::kIronSource, AdNetworks::Kind::Video,
                                    [this](AdNetworks::Outcome o) {
                                        if (o == AdNetworks::Outcome::Failed) {
                                            onRewardedVideoAdShowFailedEvent.Invoke("Show Fail");
                                        } else {
                                            // A completed video raises ended, rewarded and closed
                                            // in that order; a skipped one raises closed alone,
                                            // without a reward.
                                            if (o == AdNetworks::Outcome::Completed) {
                                                onRewardedVideoAdEndedEvent.Invoke();
                                                onRewardedVideoAdRewardedEvent.Invoke(kPlacement);
                                            }
                                            onRewardedVideoAdClosedEvent.Invoke();
                                        }
                                        // Loads the next video after any ending, failure included.
                                        // It needs `videoAvailable_` to be false, which the
                                        // accepted show sees to below.
                                        LoadVideo();
                                    });
    if (!shown) {
        market_.After(0, [this] { onRewardedVideoAdShowFailedEvent.Invoke("No ads to show"); });
        return;
    }
    // Dropped at once so that a second show is refused, while listeners hear of it after the
    // opened and started events.
    videoAvailable_ = false;
    market_.After(0, [this] {
        onRewardedVideoAdOpenedEvent.Invoke();
        onRewardedVideoAdStartedEvent.Invoke();
        AnnounceVideo(false);
    });
}

}  // namespace lm
