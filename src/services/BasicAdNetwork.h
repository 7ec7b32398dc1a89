#pragma once
// The base of every ad-network adapter: the operations the mediator (PXMediation) calls, each
// doing nothing here. An adapter registers with the mediator of its services object when it
// wakes and leaves it when destroyed, so the mediator knows adapters only through this class. An
// adapter keeps four flags per kind of ad: "requested" while a load is under way, "loaded" while an
// ad is ready; the mediator counts an adapter with either flag set as busy for that kind. Adapters
// are compared by class, never by object.
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace lm {
class AdNetworks;
}

namespace landmark {

class PXMediation;

class BasicAdNetwork : public lm::Component {
  public:
    BasicAdNetwork() = default;
    // A copy starts without the original's SDK subscriptions.
    BasicAdNetwork(const BasicAdNetwork& other)
        : lm::Component(other),
          interstitialRequested(other.interstitialRequested),
          interstitialLoaded(other.interstitialLoaded),
          videoRequested(other.videoRequested),
          videoLoaded(other.videoLoaded) {}

    virtual void InitializeAdNetwork() {}
    virtual void RequestBanner() {}
    virtual void DestroyBanner() {}
    virtual void RequestInterstitial() {}
    virtual void RequestVideoAd() {}
    virtual void ShowInterstitialAd() {}
    virtual void ShowVideoAd() {}
    virtual void ShowForcedInterstitial() {}
    virtual void ShowForcedVideoAd() {}
    // What the adapter keeps in the flags below (a network that never loads reads false).
    virtual bool IsInterstitialRequested() const { return interstitialRequested; }
    virtual bool IsInterstitialLoaded() const { return interstitialLoaded; }
    virtual bool IsVideoAdRequested() const { return videoRequested; }
    virtual bool IsVideoAdLoaded() const { return videoLoaded; }

    // The adapter's class name, as the log shows it ("PXIronSourceImplementation").
    virtual const char* ClassName() const = 0;
    // The network's short name ("ironsource", "engineads", "vungle").
    virtual const char* NetworkName() const = 0;
    // The adapter's word in a fetched priority pattern ("PXIronSource").
    virtual const char* PatternToken() const = 0;
    // Its place in the default priority order (lower first).
    virtual int DefaultRank() const = 0;
    // Whether the adapter can be the banner network.
    virtual bool ServesBanners() const { return false; }

    void Awake() override;
    void OnDestroy() override;

    static bool SameClass(const BasicAdNetwork* a, const BasicAdNetwork* b) {
        return a && b && typeid(*a) == typeid(*b);
    }

  protected:
    // Where the adapter stands with each kind of ad, kept up to date by its SDK's events.
    bool interstitialRequested = false;
    bool interstitialLoaded = false;
    bool videoRequested = false;
    bool videoLoaded = false;

    // The mediator of the services object (PXUtilities) on the adapter's own object.
    PXMediation* mediator() const;
    // The platform's ad SDKs; nullptr on a platform without them.
    static lm::AdNetworks* Sdks();
    // An analytics event (network, kind, state), only while the services object lives.
    static void SendAdEvent(const char* network, const char* kind, const char* state);

    // Listens to an SDK event until UnsubscribeAll.
    template <class... Args, class Fn>
    void Subscribe(lm::Event<Args...>& event, Fn&& fn) {
        const int id = event.AddListener(std::forward<Fn>(fn));
        unsubscribers_.push_back([&event, id] { event.RemoveListener(id); });
    }
    void UnsubscribeAll();
    bool subscribed() const { return !unsubscribers_.empty(); }

  private:
    std::vector<std::function<void()>> unsubscribers_;
};

}  // namespace landmark
