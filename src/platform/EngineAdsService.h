#pragma once
// The engine maker's ad service as the game uses it: consent metadata, start, a readiness
// query per placement (the service loads its placements by itself) and a show with an
// optional result callback, called on the main thread when the ad has ended.
#include <functional>
#include <string>
#include <string_view>

namespace lm {

class EngineAdsService {
  public:
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
    using ShowCallback = std::function<void(ShowResult)>;

    virtual ~EngineAdsService() = default;

    virtual void SetMetaData(std::string_view category, std::string_view key,
                             std::string_view value) = 0;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsReady(std::string_view placement) = 0;
    virtual void Show(std::string_view placement, ShowCallback resultCallback = {}) = 0;
};

}  // namespace lm
