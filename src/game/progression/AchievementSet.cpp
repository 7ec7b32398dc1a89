/*
 * Finds the live achievement as the first unclaimed one in list order: claimed, claimed,
 * unclaimed, claimed gives index 2. When all are claimed, or the set is empty, Live() returns
 * null.
 */
#include "game/progression/AchievementSet.h"

namespace landmark {

int AchievementSet::CURRENTACHIEVEMENTINDEX() const {
    int i = 0;
    for (const Achievement& a : ACHIEVEMENTS) {
        if (!a.isACHIEVED()) break;
        ++i;
    }
    return i;
}

bool AchievementSet::isACHIEVEMENTSETCOMPLETE() const {
    return CURRENTACHIEVEMENTINDEX() >= static_cast<int>(ACHIEVEMENTS.size());
}

const Achievement* AchievementSet::Live() const {
    const auto i = static_cast<size_t>(CURRENTACHIEVEMENTINDEX());
    return i < ACHIEVEMENTS.size() ? &ACHIEVEMENTS[i] : nullptr;
}

}  // namespace landmark
