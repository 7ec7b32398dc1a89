#pragma once
// One row of the level table.
namespace landmark {

struct PlayerLevel {
    int levelNo = 1;   // the level number shown to the player
    int MaxRange = 1;  // experience needed to leave this level (the bar's full value)
};

}  // namespace landmark
