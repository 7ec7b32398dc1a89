#pragma once
// Whether an item has been reached yet. Stored as its integer value under "unitStatus<id>".
namespace landmark {

enum class UnitStatus { unlocked = 0, locked = 1 };

}  // namespace landmark
