#pragma once
// The ad networks of a machine without the real SDKs: three SDK stand-ins with the published
// behaviour the adapters rely on, over one simulated ad market. Per network and kind, a load
// takes its latency and then fills with the configured chance; a shown ad stays on screen until
// the player ends it (the ad canvas, the simulator's `adResult`) or, when so configured, ends
// by itself at the next frame. One ad can be on screen at a time; a show while one is up fails.
//
// Fill draws come from a generator of their own, so the game's random numbers are the same
// with and without ads. Everything runs on the main thread; callbacks come out of Poll().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/AdNetworks.h"
#include "platform/SeededRandom.h"
#include "platform/simads/SimulatedAdSettings.h"

namespace lm {

class SimulatedIronSourceAgent;
class SimulatedEngineAdsService;
class SimulatedVungleSdk;

class SimulatedAdNetworks : public AdNetworks {
  public:
    enum Network { kIronSource = 0, kEngineAds = 1, kVungle = 2 };

    explicit SimulatedAdNetworks(SimulatedAdSettings settings, uint64_t seed = 1);
    ~SimulatedAdNetworks() override;
    SimulatedAdNetworks(const SimulatedAdNetworks&) = delete;
    SimulatedAdNetworks& operator=(const SimulatedAdNetworks&) = delete;

    const SimulatedAdSettings& settings() const { return settings_; }
    // Applies from the next load or show on.
    void Configure(int network, Kind kind, const SimulatedAdKindSettings& s);

    IronSourceAgent& ironSource() override;
    EngineAdsService& engineAds() override;
    VungleSdk& vungle() override;
    const ShownAd* Showing() const override { return showing_ ? &*showing_ : nullptr; }
    bool EndShownAd(Outcome outcome) override;
    void Poll(double realSeconds) override;

    // For the SDK stand-ins.
    using LoadDone = std::function<void(bool filled)>;
    using ShowDone = std::function<void(Outcome)>;
    // A load of that network and kind; `done` runs in a later Poll.
    void Load(int network, Kind kind, LoadDone done);
    // Puts an ad on screen; false (and nothing shown) when another one is up. `done` runs
    // once, when the ad ends.
    bool Show(int network, Kind kind, ShowDone done);
    // Runs fn in the Poll at least `delay` seconds from now (the next one for 0).
    void After(double delay, std::function<void()> fn);
    double now() const { return now_; }
    // A placement whose id holds "rewarded" (any case) serves rewarded videos, every other one
    // interstitials.
    static Kind KindOfPlacement(std::string_view placement);

  private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };

    SimulatedAdSettings settings_;
    SeededRandom random_;
    double now_ = 0;
    uint64_t nextOrder_ = 0;
    std::vector<Pending> pending_;
    std::vector<Pending> due_;  // reused by Poll
    std::optional<ShownAd> showing_;
    ShowDone showDone_;
    uint64_t showSerial_ = 0;
    std::unique_ptr<SimulatedIronSourceAgent> ironSource_;
    std::unique_ptr<SimulatedEngineAdsService> engineAds_;
    std::unique_ptr<SimulatedVungleSdk> vungle_;
};

}  // namespace lm
