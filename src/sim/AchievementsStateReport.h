#pragma once
// The achievements' and the board services' part of the simulator's `state` reply:
// `achievements` (one entry per set in screen order: its live tier, or the last one of a
// complete set), `badge` (the count on the achievements button, null while it is hidden),
// `fills` (the land-fill stock) and `trashCan` ("hidden", "shown" or "hovered"). Read from the
// store and the live objects without writing anything; a missing manager reads null.
#include <nlohmann/json_fwd.hpp>

namespace landmark {

class AchievementsStateReport {
  public:
    static void AddTo(nlohmann::json& state);
    static nlohmann::json Achievements();
    static nlohmann::json Badge();
    static nlohmann::json TrashCan();
};

}  // namespace landmark
