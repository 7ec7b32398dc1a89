#pragma once
// What a board slot holds. The enumeration's values are compared as integers; the slot record
// stores them differently ("slotType": 0 Empty, 1 Unit, 2 Box), see SlotData.
namespace landmark {

enum class SlotType { Empty = 0, Box = 1, Unit = 2 };

}  // namespace landmark
