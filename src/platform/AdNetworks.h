#pragma once
// The ad SDKs of the platform, one interface per network (IronSourceAgent, EngineAdsService,
// VungleSdk), and the one full-screen ad that can be on screen at a time. The game's adapters
// (services/adapters) drive the SDKs; the ad canvas and the simulator read and end the shown
// ad. SDK callbacks are delivered on the main thread, inside Poll(), which the engine calls
// once per frame, or synchronously from an SDK call where a real SDK answers at once.
#include <string>

namespace lm {

class IronSourceAgent;
class EngineAdsService;
class VungleSdk;

class AdNetworks {
  public:
    enum class Kind { Interstitial, Video };
    // How a shown ad ended: watched to the end, closed early, or not shown at all.
    enum class Outcome { Completed, Skipped, Failed };

    struct ShownAd {
        std::string network;  // "ironsource", "engineads", "vungle"
        Kind kind = Kind::Interstitial;
    };

    virtual ~AdNetworks() = default;

    virtual IronSourceAgent& ironSource() = 0;
    virtual EngineAdsService& engineAds() = 0;
    virtual VungleSdk& vungle() = 0;

    // The ad on screen, or nullptr.
    virtual const ShownAd* Showing() const = 0;
    // Ends the ad on screen with that outcome; false when none is showing.
    virtual bool EndShownAd(Outcome outcome) = 0;
    // Delivers what is due: finished loads, ads that end by themselves. Main thread only.
    virtual void Poll(double realSeconds) = 0;

    static const char* KindName(Kind kind) {
        return kind == Kind::Video ? "video" : "interstitial";
    }
    static const char* OutcomeName(Outcome outcome) {
        switch (outcome) {
            case Outcome::Completed:
                return "completed";
            case Outcome::Skipped:
                return "skipped";
            case Outcome::Failed:
                return "failed";
        }
        return "failed";
    }
};

}  // namespace lm
