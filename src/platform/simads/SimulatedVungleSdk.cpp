/*
 * Tracks per placement whether an ad is loading or ready and reports the results as events. loadAd
 * and the end of a played ad both go through Load; a load that fails is not retried until loadAd
 * asks again. The callbacks hold `this`, so the object has to outlive them.
 */
#include "platform/simads/SimulatedVungleSdk.h"

#include "platform/simads/SimulatedAdNetworks.h"

namespace lm {
void SimulatedVungleSdk::Load(const std::string& id) {
    Placement& p = placements_[id];
    // The report of the running load answers this request too.
    if (p.loading) return;
    // An ad that is already cached is reported again without a new load.
    if (p.ready) {
        market_.After(0, [this, id] { adPlayableEvent.Invoke(id, true); });
        return;
    }
    p.loading = true;
    market_.Load(SimulatedAdNetworks::kVungle, SimulatedAdNetworks::KindOfPlacement(id),
                 [this, id](bool filled) {
                     Placement& q = placements_[id];
                     q.loading = false;
                     q.ready = filled;
                     adPlayableEvent.Invoke(id, filled);
                 });
}

void SimulatedVungleSdk::loadAd(std::string_view placementId) {
    const std::string id(placementId);
    if (!initialized_) {
        market_.After(0, [this, id] { adPlayableEvent.Invoke(id, false); });
        return;
    }
    Load(id);
}

void SimulatedVungleSdk::playAd(std::string_view placementId) {
    const std::string id(placementId);
    auto it = placements_.find(id);
    const bool ready = initialized_ && it != placements_.end() && it->second.ready;
    auto finished = [this, id](AdNetworks::Outcome o) {
        AdFinishedEventArgs args;
        args.IsCompletedView = o == AdNetworks::Outcome::Completed;
        onAdFinishedEvent.Invoke(id, args);
        Load(id);  // the SDK caches the next ad of the placement by itself
    };
    if (!ready || !market_.Show(SimulatedAdNetworks::kVungle,
                                SimulatedAdNetworks::KindOfPlacement(id), finished)) {
        market_.After(0, [this, id] { onAdFinishedEvent.Invoke(id, AdFinishedEventArgs{}); });
        return;
    }
    // Has to be cleared before the ad ends, or the Load in `finished` would report the played ad
    // as playable instead of loading another.
    it->second.ready = false;
}

}  // namespace lm
