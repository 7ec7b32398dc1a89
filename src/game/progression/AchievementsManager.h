#pragma once
// The persisted counters of the seven kinds of player action, one integer key each
// ("ACH_DATA_MERGES" ...). Reading a counter whose key is absent first writes its start value
// (1 for UNLOCK and REACH, 0 for the others). One instance (`instance`), set in Awake.
//
// This first version counts; the achievement sets, rows, badge and banner come with the
// achievements screen.
#include "game/progression/AchievementType.h"
#include "platform/Component.h"
#include "platform/SharedInstance.h"

namespace landmark {

class AchievementsManager : public lm::SharedInstance<AchievementsManager> {
  public:
    static inline AchievementsManager*& instance = shared_;

    // The counter's key, or nullptr for a value outside the seven kinds.
    static const char* CounterKey(AchievementType type);
    static int CounterStart(AchievementType type);
    // The counter of a kind (its start value written first when absent); 0 for an unknown kind.
    static int Counter(AchievementType type);

    // Counts one action of the kind; a value outside the seven kinds changes nothing.
    void IncrementAchievementEvent(AchievementType type);
};

}  // namespace landmark
