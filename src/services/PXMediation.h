#pragma once
// The ad mediation over the registered adapters. Each adapter registers itself with the
// mediator of its services object; the mediator knows only the adapter interface.
//
// Per kind of ad a priority list of adapters (unset until the networks start, when the default
// order applies: the adapters by their default rank, IronSource, engine ads, Vungle; a list
// fetched empty stays empty) and a queue of adapters holding a loaded ad. Loads go to the first
// adapter of a list; a failure asks the next idle adapter after the failed one, without
// wrapping around. The first-priority adapter's ad goes to the front of the queue, every other
// one to the back. Rate-controlled interstitials keep INTERSTITIALRATE x 10 seconds of game time
// apart (at most the largest 32-bit number of seconds). A network holds at most one place in a
// queue. The game's audio pauses while an ad shows.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/Routine.h"

namespace landmark {

class BasicAdNetwork;
class PXAnalytics;
struct PXUtilitiesSettings;

class PXMediation {
  public:
    using InterstitialAdAction = std::function<void()>;
    using RewardedVideoAction = std::function<void()>;
    using AdapterList = std::vector<BasicAdNetwork*>;

    // `host` runs the routines; `settings` holds the buttons that show interstitials.
    PXMediation(lm::Component& host, const PXAnalytics& analytics,
                const PXUtilitiesSettings& settings)
        : host_(host), analytics_(analytics), settings_(settings) {}
    PXMediation(const PXMediation&) = delete;
    PXMediation& operator=(const PXMediation&) = delete;

    // --- the adapters ---------------------------------------------------------------------------
    // An adapter joins once (again: nothing changes) and leaves, with its places in the lists
    // and queues, when it is destroyed.
    void Register(BasicAdNetwork* adapter);
    void Unregister(BasicAdNetwork* adapter);
    const AdapterList& adapters() const { return adapters_; }
    // The registered adapters in the default order.
    AdapterList DefaultPriorityList() const;
    void SetAdaptersEnabled(bool enabled);

    // The reward of a video watched to the end has been granted (its completion action ran):
    // the scene connects a short celebration.
    lm::Event<> videoRewardPaid;

    // --- for the game ---------------------------------------------------------------------------
    void ShowInterstitialAd(bool rateControlled, InterstitialAdAction completeAction);
    void ShowVideoAd(RewardedVideoAction completeAction, RewardedVideoAction notAvailableAction);
    bool InterstitialAvailable() const { return !interstitialQueue_.empty(); }
    void DestroyBannerAd();
    // The game's audio on and off, a moment later (after the ad's own first frame).
    void SetSoundOn();
    void SetSoundOff();

    // --- the adapters' reports -------------------------------------------------------------------
    void InterstitialLoadSuccess(BasicAdNetwork* adapter);
    void InterstitialLoadFailed(BasicAdNetwork* adapter);
    void InterstitialCompleted();
    void VideoAdLoadSuccess(BasicAdNetwork* adapter);
    void VideoAdLoadFailed(BasicAdNetwork* adapter);
    void VideoAdCompleted(BasicAdNetwork* adapter);

    // --- starting, and what the remote control sets -------------------------------------------
    void StartAdNetwork(const std::string& str);
    // Starts the networks six seconds from now unless something started them before.
    void StartAdNetworkLater();
    // A fetched pattern of adapter tokens ("PXIronSource", "PXEngineAds", "PXVungle"); nullptr:
    // the answer had none for this kind. Applied only while the kind's list is unset.
    void ApplyInterstitialPattern(const std::vector<std::string>* tokens, std::string_view text);
    void ApplyVideoPattern(const std::vector<std::string>* tokens, std::string_view text);
    void ApplyBannerPattern(const std::vector<std::string>& tokens);
    // A negative rate (no sense as a time) counts as the default.
    void SetInterstitialRate(int rate) {
        INTERSTITIALRATE = rate < 0 ? kDefaultInterstitialRate : rate;
    }
    void SetTestDevices(std::vector<std::string> ids) { ADMOBTESTIDS = std::move(ids); }
    void SetInterstitialButtonsInteractable(bool interactable);

    // --- read-outs
    // --------------------------------------------------------------------------------
    bool adNetworkStarted() const { return ADNETWORKSTARTED; }
    int interstitialRate() const { return INTERSTITIALRATE; }
    float timeInterstitialShown() const { return timeInterstitialShown_; }
    const AdapterList& interstitialQueue() const { return interstitialQueue_; }
    const AdapterList& videoAdQueue() const { return videoAdQueue_; }
    const std::optional<AdapterList>& interstitialImplementsPrioritized() const {
        return interstitialImplementsPrioritized_;
    }
    const std::optional<AdapterList>& videoAdImplementsPrioritized() const {
        return videoAdImplementsPrioritized_;
    }
    BasicAdNetwork* bannerNetwork() const { return BANNERNETWORK; }
    const std::optional<std::vector<std::string>>& admobTestIds() const { return ADMOBTESTIDS; }

  private:
    lm::Routine StartAdNetworkAfterDelay();
    lm::Routine SetSoundOnWithDelay();
    lm::Routine SetSoundOffWithDelay();
    void RequestTopPriorityInterstitial();
    void RequestTopPriorityVideoAd();
    void ShowInterstitialWorker();
    BasicAdNetwork* AdapterFor(std::string_view token) const;
    void ApplyPattern(std::optional<AdapterList>& list, const std::vector<std::string>* tokens,
                      std::string_view text, const char* eventWord, const char* defaultWord,
                      const char* liveLine, const char* defaultLine);

    lm::Component& host_;
    const PXAnalytics& analytics_;
    const PXUtilitiesSettings& settings_;

    AdapterList adapters_;  // in the order they registered
    std::optional<AdapterList> interstitialImplementsPrioritized_;
    std::optional<AdapterList> videoAdImplementsPrioritized_;
    AdapterList interstitialQueue_;
    AdapterList videoAdQueue_;
    BasicAdNetwork* BANNERNETWORK = nullptr;
    bool ADNETWORKSTARTED = false;
    static constexpr int kDefaultInterstitialRate = 5;
    int INTERSTITIALRATE = kDefaultInterstitialRate;
    float timeInterstitialShown_ = 0;
    InterstitialAdAction interstitialAdCompleteAction;
    RewardedVideoAction rewardedVideoCompleteAction;
    RewardedVideoAction rewardedVideoNotAvailableAction;
    std::optional<std::vector<std::string>> ADMOBTESTIDS;
};

}  // namespace landmark
