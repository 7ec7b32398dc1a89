#pragma once
// Creates the items on the board: `SpawnUnit(slot, id)` is the one way an item is put into a
// slot. Holds the catalogue through which slot records and merges turn an id into a `Unit`,
// and the item template. One instance (`UnitManager::instance`), set in Awake.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace lm {
class GameObject;
}

namespace landmark {

class Slot;
class Unit;

class UnitManager : public lm::SharedInstance<UnitManager> {
  public:
    static constexpr lm::Shared<UnitManager> instance{"UnitManager"};

    std::vector<Unit*> units;                      // the catalogue, in id order
    std::vector<std::string> itemUnlockedSprites;  // announcement pictures, by id
    lm::WeakRef<lm::GameObject> unitPrefab;        // the item template
    lm::WeakRef<lm::GameObject> currentUnit;       // the item created last
    lm::Vec2 offset;                               // picture position from the item's bottom centre

    // Creates an item of units[unitID] in slot. An id outside the catalogue is logged and
    // nothing is created.
    void SpawnUnit(Slot* slot, int unitID);
    int MinItemID() const;
    int MaxItemID() const;
    Unit* MaxUnit() const;

    // units[id], or nullptr (logged) when id is outside the catalogue.
    Unit* UnitAt(int id) const;
};

}  // namespace landmark
