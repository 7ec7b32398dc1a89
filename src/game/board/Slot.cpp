/*
 * Turns a slot's children into its record and back. type() reads the content and writes the kind,
 * and the item of a Unit slot, to slotData; SaveData adds the crate's details; LoadCurrentSlotData
 * goes the other way and has BoardCrates or UnitManager spawn the content. Loading must come
 * before anything asks type() of a slot not yet filled, since that would record it as empty.
 */
#include "game/board/Slot.h"

#include <cstdlib>
#include <string>

#include "game/board/BoardCrates.h"
#include "game/board/BoardDrag.h"
#include "game/board/Box.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/UnitManager.h"
#include "game/state/SlotData.h"
#include "game/state/TutorialFlags.h"
#include "game/state/Unit.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace landmark {

// Found by position alone, so the two markers must stay children 0 and 1, and the content must
// come right after them.
lm::GameObject* Slot::item() const {
    lm::GameObject* o = gameObject();
    return o && o->childCount() >= 3 ? o->child(2) : nullptr;
}

lm::GameObject* Slot::destinationMarker() const {
    lm::GameObject* o = gameObject();
    return o && o->childCount() >= 1 ? o->child(0) : nullptr;
}

lm::GameObject* Slot::highlightMarker() const {
    lm::GameObject* o = gameObject();
    return o && o->childCount() >= 2 ? o->child(1) : nullptr;
}

// Not a plain getter: each call also updates the record when there is one.
SlotType Slot::type() {
    lm::GameObject* content = item();
    if (!content) {
        // The slot an item is being dragged from is empty only while the finger holds the item:
        // its record keeps the item until the drop writes the outcome, so a game killed
        // mid-drag does not lose it.
        if (slotData && !BoardDrag::IsHeldAway(this)) slotData->SetType(SlotType::Empty);
        return SlotType::Empty;
    }
    // The content's own Box, else one on the slot or above it, as GetComponentInParent finds it.
    if (content->GetComponent<Box>() || EnclosingBox()) {
        if (slotData) slotData->SetType(SlotType::Box);
        return SlotType::Box;
    }
    if (slotData) {
        slotData->SetType(SlotType::Unit);
        const DragableUnit* unit = content->GetComponent<DragableUnit>();
        slotData->SetUnit(unit ? unit->unit : nullptr);
    }
    return SlotType::Unit;
}

// The search up the parents is repeated only when the hierarchy revision has changed since the
// last answer. A null answer is kept too.
Box* Slot::EnclosingBox() {
    if (enclosingBoxAt_ != lm::GameObject::HierarchyRevision()) {
        lm::GameObject* o = gameObject();
        enclosingBox_ = o ? o->GetComponentInParent<Box>() : nullptr;
        enclosingBoxAt_ = lm::GameObject::HierarchyRevision();
    }
    return enclosingBox_;
}

void Slot::ShowDestination(bool show) {
    if (lm::GameObject* marker = destinationMarker()) marker->SetActive(show);
}

void Slot::ShowHighlight(bool show) {
    if (lm::GameObject* marker = highlightMarker()) marker->SetActive(show);
}

// Calls type() first, then writes what it leaves out. Empty is written here without the exception
// type() makes for an item being dragged.
void Slot::SaveData() {
    if (!slotData) return;
    const SlotType t = type();
    slotData->SetType(t);
    if (t == SlotType::Box) {
        // Searches the content and upwards, which covers both cases where type() answers Box, so a
        // box is found here.
        const Box* box = item()->GetComponentInParent<Box>();
        slotData->SetBoxType(box->boxType);
        slotData->SetBoxLevel(box->boxlevel);
    } else if (t == SlotType::Unit) {
        const DragableUnit* unit = item()->GetComponent<DragableUnit>();
        slotData->SetUnit(unit ? unit->unit : nullptr);
    } else {
        slotData->SetBoxType(BoxType::Normal);
    }
}

void Slot::LoadCurrentSlotData() {
    if (!slotData) return;
    // Asks the record, not this slot's own type(), which would see no content yet and overwrite
    // what is to be loaded.
    const SlotType t = slotData->type();
    if (t == SlotType::Empty) return;
    if (t == SlotType::Box) {
        if (BoardCrates::instance) BoardCrates::instance->SpawnBox(this, slotData->boxType());
        return;
    }
    const Unit* stored = slotData->unit();
    if (!stored) {
        // The record says item but names none the catalogue has (reported by the record).
        lm::Log::Warning("Slot " + gameObject()->name +
                         " is recorded as holding an item but "
                         "names none; it stays empty");
        return;
    }
    if (UnitManager::instance) UnitManager::instance->SpawnUnit(this, stored->id);
}

int Slot::NumberFromName(const std::string& name) {
    static const std::string prefix = "GridSlot - (";
    // The prefix has 12 characters, so a name needs at least 14: "GridSlot - ()" has 13 and is
    // refused.
    if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.back() != ')')
        return -1;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    // Six digits at most keep the number well inside an int: "GridSlot - (12)" gives 12, while a
    // seven-digit number gives -1.
    if (digits.empty() || digits.size() > 6) return -1;
    for (char c : digits)
        if (c < '0' || c > '9') return -1;
    return std::atoi(digits.c_str());
}

// Registers each time the slot is enabled, and hides both markers so none is left showing from
// before.
void Slot::OnEnable() {
    if (GridManager::instance) GridManager::instance->RegisterSlot(this);
    ShowDestination(false);
    ShowHighlight(false);
}

void Slot::Start() {
    // Until the first tutorial is complete the stored content is not loaded.
    if (TutorialFlags::TUT_1_COMPLETE()) LoadCurrentSlotData();
}

}  // namespace landmark
