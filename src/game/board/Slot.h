#pragma once
// One board slot. Children, in this order: 0 the destination marker, 1 the highlight marker,
// 2 the content (a crate with a `Box`, or an item with a `DragableUnit`), absent when empty.
// The slot's type is always derived from its content and written through to its record, so
// the stored record follows the board without a save step. Objects are named
// "GridSlot - (n)", n counting from 1 in board order.
#include <cstdint>
#include <string>

#include "game/state/SlotType.h"
#include "platform/Component.h"

namespace lm {
class GameObject;
}

namespace landmark {

class Box;
class SlotData;

class Slot : public lm::Behaviour<Slot> {
  public:
    SlotData* slotData = nullptr;  // the slot's own record (a data asset)

    lm::GameObject* item() const;
    lm::GameObject* destinationMarker() const;
    lm::GameObject* highlightMarker() const;
    // Derived from `item`, and written to the record (with the item for a Unit slot).
    SlotType type();

    void ShowDestination(bool show);
    void ShowHighlight(bool show);
    // Writes the slot's content to its record.
    void SaveData();
    // Rebuilds the content from the record (crate or item); nothing for an empty record.
    void LoadCurrentSlotData();

    // The slot number read back from the object name "GridSlot - (n)"; -1 when not of that form.
    static int NumberFromName(const std::string& name);

    void OnEnable() override;
    void Start() override;

  private:
    // The Box on the slot itself or on an object enclosing it (none on a normal board): every
    // frame asks it for each slot, so the answer is kept while the hierarchy stays as it was.
    Box* EnclosingBox();
    Box* enclosingBox_ = nullptr;
    uint64_t enclosingBoxAt_ = 0;  // GameObject::HierarchyRevision of the answer; 0 none
};

}  // namespace landmark
