#pragma once
// The seven counted kinds of player action. The values are fixed (sets are ordered by them).
namespace landmark {

enum class AchievementType {
    UNLOCK = 0,
    REACH = 1,
    BUY = 2,
    MERGE = 3,
    TAP = 4,
    OPENCRATE = 5,
    OPENMYSTERY = 6,
};

}  // namespace landmark
