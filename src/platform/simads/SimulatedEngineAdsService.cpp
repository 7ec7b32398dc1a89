/*
 * Keeps a loading/ready pair per placement id and lets the market's answers change it. IsReady
 * starts the first load once Initialize has run, the load callback stores the result or schedules
 * a retry, and Show uses up the ready ad, whose ending loads the next. The callbacks hold `this`,
 * so the service has to outlive whatever the market still has pending.
 */
#include "platform/simads/SimulatedEngineAdsService.h"

#include "platform/simads/SimulatedAdNetworks.h"

namespace lm {
namespace {

constexpr double kRetrySeconds = 1;  // between failed loads

}  // namespace

void SimulatedEngineAdsService::SetMetaData(std::string_view category, std::string_view key,
                                            std::string_view value) {
    metaData_[std::string(category) + "." + std::string(key)] = std::string(value);
}

void SimulatedEngineAdsService::Initialize(std::string_view gameId, bool testMode) {
    initialized_ = true;
}

void SimulatedEngineAdsService::LoadPlacement(const std::string& id) {
    Placement& p = placements_[id];
    // One load at a time per placement, and none while an ad waits to be shown.
    if (p.loading || p.ready) return;
    p.loading = true;
    market_.Load(SimulatedAdNetworks::kEngineAds, SimulatedAdNetworks::KindOfPlacement(id),
                 [this, id](bool filled) {
                     Placement& q = placements_[id];
                     q.loading = false;
                     q.ready = filled;
                     if (!filled) market_.After(kRetrySeconds, [this, id] { LoadPlacement(id); });
                 });
}

bool SimulatedEngineAdsService::IsReady(std::string_view placement) {
    if (!initialized_) return false;
    auto it = placements_.find(placement);
    if (it == placements_.end()) {
        // No entry means no load was started yet: it starts now, so the first answer is false.
        LoadPlacement(std::string(placement));
        return false;
    }
    return it->second.ready;
}

void SimulatedEngineAdsService::Show(std::string_view placement, ShowCallback resultCallback) {
    const std::string id(placement);
    auto it = placements_.find(id);
    const bool ready = initialized_ && it != placements_.end() && it->second.ready;
    auto report = [this, id, resultCallback](AdNetworks::Outcome o) {
        // The reload depends on `ready` being cleared below once the show is accepted; with it
        // still set, LoadPlacement would return at once.
        LoadPlacement(id);
        if (!resultCallback) return;
        resultCallback(o == AdNetworks::Outcome::Completed ? ShowResult::Finished
                       : o == AdNetworks::Outcome::Skipped ? ShowResult::Skipped
                                                           : ShowResult::Failed);
    };
    if (!ready || !market_.Show(SimulatedAdNetworks::kEngineAds,
                                SimulatedAdNetworks::KindOfPlacement(id), report)) {
        // The refusal goes through the market with zero delay instead of calling back directly
        // from Show.
        market_.After(0, [resultCallback] {
            if (resultCallback) resultCallback(ShowResult::Failed);
        });
        return;
    }
    it->second.ready = false;
}

}  // namespace lm
