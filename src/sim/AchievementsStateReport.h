#pragma once
// The achievements' and the board services' part of the simulator's `state` reply:
// `achievements` (one entry per set in screen order: its live tier, or the last one of a
// complete set), `badge` (the count on the achievements button, null while it is hidden),
// `fills` (the land-fill stock) and `trashCan` ("hidden", "shown" or "hovered"). Read from the
// store and the live objects without writing anything; a missing manager reads null.
#include "platform/json/JsonFwd.h"

namespace landmark {

class AchievementsStateReport {
  public:
    static void AddTo(lm::Json& state);
    static lm::Json Achievements();
    static lm::Json Badge();
    static lm::Json TrashCan();
};

}  // namespace landmark
