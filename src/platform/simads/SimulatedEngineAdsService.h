#pragma once
// The engine maker's ad service of the simulated ad market. After Initialize, each placement
// starts loading the first time it is asked about and loads again after every failure and
// every show, by itself. A placement whose id holds "rewarded" (any case) serves rewarded
// videos, every other one interstitials.
#include <map>
#include <string>

#include "platform/EngineAdsService.h"

namespace lm {

class SimulatedAdNetworks;

class SimulatedEngineAdsService : public EngineAdsService {
  public:
    explicit SimulatedEngineAdsService(SimulatedAdNetworks& market) : market_(market) {}

    void SetMetaData(std::string_view category, std::string_view key,
                     std::string_view value) override;
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placement) override;
    void Show(std::string_view placement, ShowCallback resultCallback) override;

    // "gdpr.consent" -> "true" ...
    const std::map<std::string, std::string>& metaData() const { return metaData_; }
    bool initialized() const { return initialized_; }

  private:
    struct Placement {
        bool loading = false;
        bool ready = false;
    };
    void LoadPlacement(const std::string& id);

    SimulatedAdNetworks& market_;
    std::map<std::string, std::string> metaData_;
    std::map<std::string, Placement, std::less<>> placements_;
    bool initialized_ = false;
};

}  // namespace lm
