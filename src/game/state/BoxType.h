#pragma once
// The kinds of crate. Stored by name under "slotBox" ("Normal", "Mystry", "Gift", "UnitSpawner",
// "FreeVideo"), see SlotData.
namespace landmark {

enum class BoxType { Normal = 0, Mystry = 1, Gift = 2, UnitSpawner = 3, FreeVideo = 4 };

}  // namespace landmark
