#pragma once
// One configured set of achievements: the three tiers of rising goals on one counter. Only the
// first tier not yet claimed is live.
#include <vector>

#include "game/progression/Achievement.h"
#include "game/progression/AchievementType.h"

namespace landmark {

class AchievementSet {
  public:
    AchievementType TYPE = AchievementType::UNLOCK;
    std::vector<Achievement> ACHIEVEMENTS;  // tiers in rising order

    // The index of the first achievement not yet claimed (ACHIEVEMENTS.size() when all are).
    int CURRENTACHIEVEMENTINDEX() const;
    bool isACHIEVEMENTSETCOMPLETE() const;
    // The live achievement; nullptr for a complete set.
    const Achievement* Live() const;
};

}  // namespace landmark
