/*
 * Keeps interstitial and video ads loaded ahead of need and shows the next one ready. Fetched
 * patterns or the default order fill the two priority lists, StartAdNetwork initialises the
 * adapters and sends the first requests, and from then on the adapters' reports drive the loading:
 * a success queues the adapter, a failure moves the request down the list. Showing takes the head
 * of a queue and asks the top adapter again. Lists and queues hold plain pointers, so an adapter
 * must be unregistered before it goes away.
 */
#include "services/PXMediation.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/AudioDevice.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "services/BasicAdNetwork.h"
#include "services/PX.h"
#include "services/PXAnalytics.h"
#include "services/PXConstants.h"
#include "services/PXUtilitiesSettings.h"

namespace landmark {
namespace {

// Test devices of an ad network the game does not include; only logged by the remote control.
const std::vector<std::string> kDefaultTestDeviceIds = {
    "3C5B1D8E2A9F4C6B8D0E7A1F2B3C4D5E", "9A8B7C6D5E4F3A2B1C0D9E8F7A6B5C4D",
    "1F2E3D4C5B6A79880F1E2D3C4B5A6978", "7E6D5C4B3A29180F7E6D5C4B3A291807",
    "0A1B2C3D4E5F60718293A4B5C6D7E8F9", "F9E8D7C6B5A4938271605F4E3D2C1B0A",
    "5D4C3B2A19F8E7D6C5B4A39281706F5E"};

// The first entry of the list with the adapter's class, or -1.
int PositionOf(const PXMediation::AdapterList& list, const BasicAdNetwork* adapter) {
    // SameClass decides the match, not the pointer, so a class that appears twice is found at its
    // earlier place: in [X, Y, X] a report from X yields 0.
    for (size_t i = 0; i < list.size(); ++i)
        if (BasicAdNetwork::SameClass(list[i], adapter)) return static_cast<int>(i);
    return -1;
}

bool Contains(const PXMediation::AdapterList& list, const BasicAdNetwork* adapter) {
    return PositionOf(list, adapter) >= 0;
}

// The first-priority adapter's ad is shown first, every other one after those queued before it.
// A report from an adapter already queued adds nothing: its SDK holds one ad of a kind.
void Enqueue(PXMediation::AdapterList& queue, const PXMediation::AdapterList& priorities,
             BasicAdNetwork* adapter) {
    if (Contains(queue, adapter)) return;
    // front() needs a non-empty list; both callers have just found the adapter in it. With Y
    // queued, a load by the top adapter X gives [X, Y], a load by Z gives [Y, Z].
    if (BasicAdNetwork::SameClass(priorities.front(), adapter))
        queue.insert(queue.begin(), adapter);
    else
        queue.push_back(adapter);
}

}  // namespace

// --- the adapters ------------------------------------------------------------------------------

void PXMediation::Register(BasicAdNetwork* adapter) {
    if (adapter && std::find(adapters_.begin(), adapters_.end(), adapter) == adapters_.end())
        adapters_.push_back(adapter);
}

// A destroyed adapter leaves every list and queue, so nothing calls it afterwards.
void PXMediation::Unregister(BasicAdNetwork* adapter) {
    auto drop = [adapter](AdapterList& list) {
        list.erase(std::remove(list.begin(), list.end(), adapter), list.end());
    };
    drop(adapters_);
    drop(interstitialQueue_);
    drop(videoAdQueue_);
    // The list may end up empty but stays set, so the default order does not step in for it.
    if (interstitialImplementsPrioritized_) drop(*interstitialImplementsPrioritized_);
    if (videoAdImplementsPrioritized_) drop(*videoAdImplementsPrioritized_);
    if (BANNERNETWORK == adapter) BANNERNETWORK = nullptr;
}

PXMediation::AdapterList PXMediation::DefaultPriorityList() const {
    AdapterList list = adapters_;
    // The sort is stable, so adapters of equal rank keep the order in which they registered.
    std::stable_sort(list.begin(), list.end(),
                     [](const BasicAdNetwork* a, const BasicAdNetwork* b) {
                         return a->DefaultRank() < b->DefaultRank();
                     });
    return list;
}

// The first adapter answering to a pattern's token.
BasicAdNetwork* PXMediation::AdapterFor(std::string_view token) const {
    for (BasicAdNetwork* a : adapters_)
        if (token == a->PatternToken()) return a;
    return nullptr;
}

void PXMediation::SetAdaptersEnabled(bool enabled) {
    for (BasicAdNetwork* a : adapters_) a->SetEnabled(enabled);
}

// Once the flag is set, later calls return at once, so the timed start does not repeat an earlier
// one. Interstitial and video patterns must be applied before this call: it gives an unset list
// the default order, and ApplyPattern leaves a set list alone. The text is only logged.
void PXMediation::StartAdNetwork(const std::string& str) {
    if (ADNETWORKSTARTED) return;
    if (!ADMOBTESTIDS) ADMOBTESTIDS = kDefaultTestDeviceIds;
    // A banner pattern applied earlier keeps its choice; otherwise the first registered adapter
    // that serves banners is taken.
    if (!BANNERNETWORK)
        for (BasicAdNetwork* a : adapters_)
            if (!BANNERNETWORK && a->ServesBanners()) BANNERNETWORK = a;
    if (!interstitialImplementsPrioritized_) {
        interstitialImplementsPrioritized_ = DefaultPriorityList();
        analytics_.LogEvent(PXConstants::PXADNETWORK,
                            PXConstants::DEFAULTINTERSTITIALTEMPLATEDLOADED, "");
        PX::Log("Default Interstitial Template Loaded");
    }
    if (!videoAdImplementsPrioritized_) {
        videoAdImplementsPrioritized_ = DefaultPriorityList();
        analytics_.LogEvent(PXConstants::PXADNETWORK,
                            PXConstants::DEFAULTREWARDEDVIDEOTEMPLATEDLOADED, "");
        PX::Log("Default Video Ad Template Loaded");
    }

    // Each class once: the banner network, then the interstitial list, then the video list.
    AdapterList toInitialize;
    auto add = [&toInitialize](BasicAdNetwork* a) {
        // The null check covers the case that no adapter serves banners. Banner X with the lists
        // [Y, X] and [Z, Y] gives X, Y, Z.
        if (a && !Contains(toInitialize, a)) toInitialize.push_back(a);
    };
    add(BANNERNETWORK);
    for (BasicAdNetwork* a : *interstitialImplementsPrioritized_) add(a);
    for (BasicAdNetwork* a : *videoAdImplementsPrioritized_) add(a);
    PX::Log("Following AdNetworks Are Initializing:");
    for (BasicAdNetwork* a : toInitialize) {
        PX::Log(a->ClassName());
        a->InitializeAdNetwork();
    }

    if (BANNERNETWORK) BANNERNETWORK->RequestBanner();
    RequestTopPriorityInterstitial();
    PX::Log("Top Priority Int Requested in the start");
    RequestTopPriorityVideoAd();
    PX::Log("Top Priority Video Requested in the start");
    ADNETWORKSTARTED = true;
    PX::Log(str);
}

void PXMediation::ApplyPattern(std::optional<AdapterList>& list,
                               const std::vector<std::string>* tokens, std::string_view text,
                               const char* eventWord, const char* defaultWord, const char* liveLine,
                               const char* defaultLine) {
    // The first answer wins; later ones are dropped. Null tokens give the default order, while
    // tokens without a match give an empty list, which counts as set and leads to no requests for
    // that kind.
    if (list) return;
    if (!tokens) {
        list = DefaultPriorityList();
        analytics_.LogEvent(PXConstants::PXADNETWORK, defaultWord, "");
        PX::Log(defaultLine);
        return;
    }
    list = AdapterList{};
    // Tokens that no registered adapter answers to are skipped and the rest keep their order:
    // "PXVungle", "other", "PXIronSource" gives Vungle, then IronSource, if both are registered.
    for (const std::string& token : *tokens)
        if (BasicAdNetwork* a = AdapterFor(token)) list->push_back(a);
    analytics_.LogEvent(PXConstants::PXADNETWORK, eventWord, std::string(text));
    PX::Log(liveLine);
    for (BasicAdNetwork* a : *list) PX::Log(a->ClassName());
}

void PXMediation::ApplyInterstitialPattern(const std::vector<std::string>* tokens,
                                           std::string_view text) {
    ApplyPattern(interstitialImplementsPrioritized_, tokens, text,
                 PXConstants::INTERSTITIALPRIORITYFETCHED,
                 PXConstants::DEFAULTINTERSTITIALTEMPLATEDLOADED,
                 "LIVE INTERSTITIAL PRIORITIES ARE ---", "Default Interstitial Template Loaded");
}

void PXMediation::ApplyVideoPattern(const std::vector<std::string>* tokens, std::string_view text) {
    ApplyPattern(videoAdImplementsPrioritized_, tokens, text,
                 PXConstants::REWARDEDVIDEOPRIORITYFETCHED,
                 PXConstants::DEFAULTREWARDEDVIDEOTEMPLATEDLOADED, "LIVE VIDEO PRIORITIES ---",
                 "Default Video Ad Template Loaded");
}

// Unlike the other two patterns this one does not look for an earlier choice: each token with a
// banner-serving adapter replaces the current network, so the last such token decides. It only
// sets the choice; StartAdNetwork requests the banner.
void PXMediation::ApplyBannerPattern(const std::vector<std::string>& tokens) {
    for (const std::string& token : tokens) {
        if (BasicAdNetwork* a = AdapterFor(token); a && a->ServesBanners()) BANNERNETWORK = a;
        if (BANNERNETWORK) {
            PX::Log("BANNER PRIORITY ---");
            PX::Log(BANNERNETWORK->ClassName());
        }
    }
}

// An adapter that is loading or already holds an ad is left alone, so callers can ask after each
// load, show and completion without piling up requests.
void PXMediation::RequestTopPriorityInterstitial() {
    if (!interstitialImplementsPrioritized_ || interstitialImplementsPrioritized_->empty()) return;
    BasicAdNetwork* top = interstitialImplementsPrioritized_->front();
    if (!top->IsInterstitialRequested() && !top->IsInterstitialLoaded()) top->RequestInterstitial();
}

void PXMediation::RequestTopPriorityVideoAd() {
    if (!videoAdImplementsPrioritized_ || videoAdImplementsPrioritized_->empty()) return;
    BasicAdNetwork* top = videoAdImplementsPrioritized_->front();
    if (!top->IsVideoAdRequested() && !top->IsVideoAdLoaded()) top->RequestVideoAd();
}

// --- the adapters' reports ---------------------------------------------------------------------

void PXMediation::InterstitialLoadSuccess(BasicAdNetwork* p_adNetworkImplement) {
    const AdapterList* list =
        interstitialImplementsPrioritized_ ? &*interstitialImplementsPrioritized_ : nullptr;
    if (list && Contains(*list, p_adNetworkImplement)) {
        Enqueue(interstitialQueue_, *list, p_adNetworkImplement);
        SetInterstitialButtonsInteractable(true);
    } else {
        PX::Log(std::string("Loaded BasicAdNetwork (") + p_adNetworkImplement->ClassName() +
                ") is not found in the interstitialImplementsPrioritized list");
    }
    // Gives the top adapter another try after a fallback has loaded. With [X, Y], X fails, Y loads
    // and is queued, and X is asked again; if it now loads, the queue becomes [X, Y].
    RequestTopPriorityInterstitial();
}

void PXMediation::VideoAdLoadSuccess(BasicAdNetwork* p_adNetworkImplement) {
    const AdapterList* list =
        videoAdImplementsPrioritized_ ? &*videoAdImplementsPrioritized_ : nullptr;
    if (list && Contains(*list, p_adNetworkImplement)) {
        Enqueue(videoAdQueue_, *list, p_adNetworkImplement);
    } else {
        PX::Log(std::string("Loaded BasicAdNetwork (") + p_adNetworkImplement->ClassName() +
                ") is not found in the videoImplementsPrioritized list");
    }
    RequestTopPriorityVideoAd();
}

void PXMediation::InterstitialLoadFailed(BasicAdNetwork* p_adNetworkImplement) {
    if (!interstitialImplementsPrioritized_) return;
    // With [X, Y, Z], a failure of X asks Y, or Z when Y is loading or loaded; a failure of Z asks
    // nobody. An adapter missing from the list has position -1, so the walk then starts at the
    // first entry.
    const AdapterList& list = *interstitialImplementsPrioritized_;
    // The next idle adapter after the failed one; the walk does not wrap around.
    for (size_t i = static_cast<size_t>(PositionOf(list, p_adNetworkImplement) + 1);
         i < list.size(); ++i) {
        if (list[i]->IsInterstitialRequested() || list[i]->IsInterstitialLoaded()) continue;
        list[i]->RequestInterstitial();
        return;
    }
}

void PXMediation::VideoAdLoadFailed(BasicAdNetwork* p_adNetworkImplement) {
    if (!videoAdImplementsPrioritized_) return;
    const AdapterList& list = *videoAdImplementsPrioritized_;
    for (size_t i = static_cast<size_t>(PositionOf(list, p_adNetworkImplement) + 1);
         i < list.size(); ++i) {
        if (list[i]->IsVideoAdRequested() || list[i]->IsVideoAdLoaded()) continue;
        list[i]->RequestVideoAd();
        return;
    }
}

// The action runs last and from a copy, because it may call ShowInterstitialAd, which assigns the
// stored function while this one is still running.
void PXMediation::InterstitialCompleted() {
    host_.StartCoroutine(SetSoundOnWithDelay());
    RequestTopPriorityInterstitial();
    // The callback stays stored until the next ShowInterstitialAd replaces it.
    if (InterstitialAdAction action = interstitialAdCompleteAction) action();
}

void PXMediation::VideoAdCompleted(BasicAdNetwork* p_adNetworkImplement) {
    host_.StartCoroutine(SetSoundOnWithDelay());
    RequestTopPriorityVideoAd();
    if (rewardedVideoCompleteAction) {
        // Dropped before it runs: a reward is granted once, even if the action shows an ad.
        RewardedVideoAction action = std::move(rewardedVideoCompleteAction);
        // Cleared explicitly because a moved-from std::function has an unspecified value, and
        // before the call because the action may store a new one through ShowVideoAd, which
        // clearing afterwards would lose.
        rewardedVideoCompleteAction = nullptr;
        action();
        videoRewardPaid.Invoke();
    }
    analytics_.LogEvent(PXConstants::REWARDEDVIDEOCOMPLETED);
}

// --- the game's calls --------------------------------------------------------------------------

void PXMediation::ShowInterstitialAd(bool p_rateContolled,
                                     InterstitialAdAction p_interstitialAdCompleteAction) {
    lm::Log::Debug("IN SHOW INTERSTITIAL");
    // Stored before the queue is checked, so the earlier action is replaced even when this call
    // shows nothing.
    interstitialAdCompleteAction = std::move(p_interstitialAdCompleteAction);
    if (interstitialQueue_.empty()) {
        RequestTopPriorityInterstitial();
        return;
    }
    if (!p_rateContolled) {
        // This path leaves timeInterstitialShown_ as it is, so an ad shown without rate control
        // does not delay the next rate-controlled one.
        ShowInterstitialWorker();
        return;
    }
    lm::Log::Debug("YES RATE CONTROLLED");
    // Wide enough for any rate; a gap past the largest 32-bit number of seconds is as good as
    // never.
    const int64_t tenfold = std::min<int64_t>(int64_t{INTERSTITIALRATE} * 10, INT32_MAX);
    // The default rate of 5 gives 50 seconds: after a show at 120, a call at 169 is turned down
    // and one at 170 shows. The last show time begins at 0, so the first rate-controlled ad also
    // waits until game time 50. A rate of 300000000 would give 3000000000 and is cut to
    // 2147483647.
    const float required = static_cast<float>(tenfold);
    lm::Log::Debug("MINIMUM DIFFERENCE REQUIRED = " + std::to_string(required));
    const float gap = lm::Time::time() - timeInterstitialShown_;
    lm::Log::Debug("DIFFERENCE = " + std::to_string(gap));
    if (gap >= required) {
        lm::Log::Debug("SHOWING");
        ShowInterstitialWorker();
        timeInterstitialShown_ = lm::Time::time();
    } else {
        lm::Log::Debug("ENOUGH TIME NOT PASSED");
    }
}

void PXMediation::ShowInterstitialWorker() {
    host_.StartCoroutine(SetSoundOffWithDelay());
    BasicAdNetwork* head = interstitialQueue_.front();
    // Taken out before the show so that the adapter's next load can queue it again; Enqueue
    // ignores one that is still queued. The buttons go off with the last queued ad and come back
    // with the next load.
    interstitialQueue_.erase(interstitialQueue_.begin());
    if (interstitialQueue_.empty()) SetInterstitialButtonsInteractable(false);
    head->ShowInterstitialAd();
    RequestTopPriorityInterstitial();
}

void PXMediation::ShowVideoAd(RewardedVideoAction p_rewardedVideoCompleteAction,
                              RewardedVideoAction p_rewardedVideoNotAvailableAction) {
    rewardedVideoCompleteAction = std::move(p_rewardedVideoCompleteAction);
    rewardedVideoNotAvailableAction = std::move(p_rewardedVideoNotAvailableAction);
    if (!videoAdQueue_.empty()) {
        host_.StartCoroutine(SetSoundOffWithDelay());
        BasicAdNetwork* head = videoAdQueue_.front();
        videoAdQueue_.erase(videoAdQueue_.begin());
        head->ShowVideoAd();
        analytics_.LogEvent(PXConstants::REWARDEDVIDEOSHOWN);
        RequestTopPriorityVideoAd();
        return;
    }
    RequestTopPriorityVideoAd();
    // Runs from a copy, since the action may call ShowVideoAd again and replace the stored one.
    // The request above goes out first, so loading is under way before the game reacts.
    if (RewardedVideoAction action = rewardedVideoNotAvailableAction) action();
}

// --- starting later, the audio around an ad ----------------------------------------------------

void PXMediation::StartAdNetworkLater() {
    host_.StartCoroutine(StartAdNetworkAfterDelay());
}

lm::Routine PXMediation::StartAdNetworkAfterDelay() {
    co_await lm::WaitForSeconds(6);
    // Checked after the wait, because the networks may have been started during those six seconds.
    if (!ADNETWORKSTARTED) StartAdNetwork("ADNETWORK INITIALIZED FROM TIME EXPIRATION");
}

lm::Routine PXMediation::SetSoundOffWithDelay() {
    co_await lm::WaitForSecondsRealtime(0.01f);
    lm::Engine::Get().audio().SetPaused(true);
}

lm::Routine PXMediation::SetSoundOnWithDelay() {
    co_await lm::WaitForSecondsRealtime(0.01f);
    lm::Engine::Get().audio().SetPaused(false);
}

void PXMediation::SetSoundOn() {
    host_.StartCoroutine(SetSoundOnWithDelay());
}

void PXMediation::SetSoundOff() {
    host_.StartCoroutine(SetSoundOffWithDelay());
}

void PXMediation::DestroyBannerAd() {
    if (BANNERNETWORK) BANNERNETWORK->DestroyBanner();
}

void PXMediation::SetInterstitialButtonsInteractable(bool interactable) {
    // The buttons are held weakly; one that no longer exists yields null and is skipped.
    for (const lm::WeakRef<lm::Button>& ref : settings_.interstitialAdButtons)
        if (lm::Button* b = ref.get()) b->interactable = interactable;
}

}  // namespace landmark
