/*
 * Keeps the list of open slots in step with the player's record and answers questions about the
 * board from it. The record's slot count opens the first slots of gridSlots; PopulateGrid copies
 * them into slots, raises outdated content, then shows them, and a slot shown later joins through
 * RegisterSlot. Placement queries and highlights walk slots, while the work on stored contents
 * walks gridSlots up to OpenCount. An item held by a drag is out of its slot, so several methods
 * consult BoardDrag before they trust a slot. Start fills the board before it schedules the check
 * for a stuck one.
 */
#include "game/board/GridManager.h"

#include <algorithm>
#include <string>

#include "game/board/BoardCrates.h"
#include "game/board/BoardDrag.h"
#include "game/board/Box.h"
#include "game/board/DragableUnit.h"
#include "game/board/Slot.h"
#include "game/board/UnitManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/TutorialFlags.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace landmark {

namespace {

// Looked up afresh at each use and null while there is no provider. The readers below then answer
// 0, so the board counts as having no open slot and loops over OpenCount do nothing.
GameData* PlayerRecord() {
    return DataProvider::instance ? DataProvider::instance->gameData : nullptr;
}

int CurrentBoxLevel() {
    const GameData* data = PlayerRecord();
    return data ? data->currentBoxLevel() : 0;
}

// Null is accepted because callers pass a slot's item() directly, and an empty slot has none.
void DestroyContent(lm::GameObject* content) {
    if (content) content->scene()->Destroy(content);
}

// World positions of many siblings: their parent's geometry is taken once, not climbed to the
// root for each (the same figures as RectTransform::position()).
class SiblingPositions {
  public:
    // The parent's matrix and rectangle are kept until an object with another parent is asked for,
    // so one instance serves only while that parent stands still; GetDestination makes a new one
    // per call. Applying the combined matrix to {0, 0} gives the world place of the object's own
    // origin. Objects directly under the scene root have no parent geometry to share and take the
    // ordinary path.
    lm::Vec2 Of(const lm::GameObject& o) {
        const lm::GameObject* parent = o.parent();
        if (!parent || parent->isSceneRoot()) return o.rect().position();
        if (parent != parent_) {
            parent_ = parent;
            world_ = parent->rect().WorldMatrix();
            rect_ = parent->rect().localRect();
        }
        return (world_ * o.rect().LocalMatrixIn(rect_)).Apply({0, 0});
    }

  private:
    const lm::GameObject* parent_ = nullptr;
    lm::Affine2D world_;
    lm::Rect rect_;
};

}  // namespace

void GridManager::Start() {
    PopulateGrid();
    CheckForUniqueItemsAfterDelay(0.4f);
}

int GridManager::maxGridSlots() const {
    const GameData* data = PlayerRecord();
    return data ? data->maxGridSlots() : 0;
}

void GridManager::SetMaxGridSlots(int value) {
    if (GameData* data = PlayerRecord()) data->SetMaxGridSlots(value);
}

int GridManager::OpenCount() const {
    // A damaged record must not index past the board.
    return std::clamp(maxGridSlots(), 0, static_cast<int>(gridSlots.size()));
}

// A slot already listed is left alone. PopulateGrid relies on this: it lists the slots before
// activating them, so their registration adds nothing to the vector while it is being iterated.
void GridManager::RegisterSlot(Slot* slot) {
    if (!slot) return;
    for (const auto& s : slots)
        if (s.get() == slot) return;
    slots.emplace_back(slot);
}

// The sum for items on the board is cached, while the dragged item's rate is added outside the
// cache, so that rate is read anew on each call.
float GridManager::CoinsPerSec() {
    // One multiplier for the whole board: read once, not once per item.
    const int multiplier = Unit::coinsMultiplier();
    // Taken before the count, in the field order of BoardSum. The closing 0 is the sum, which is
    // not part of the comparison.
    const BoardSum now{lm::GameObject::HierarchyRevision(),
                       lm::PlayerPrefs::IntRevision(),
                       DragableUnit::UnitRevision(),
                       BoardDrag::slotNotFree(),
                       slots.size(),
                       multiplier,
                       0};
    const BoardSum& was = boardSum_;
    if (now.hierarchy != was.hierarchy || now.records != was.records || now.units != was.units ||
        now.heldAway != was.heldAway || now.slotCount != was.slotCount ||
        now.multiplier != was.multiplier) {
        const float sum = CountItemsPerSec(multiplier);
        // The count may have written records (a slot's type or item): remembered with the
        // numbers after those writes, which a recount would leave as they are.
        boardSum_ = now;
        boardSum_.records = lm::PlayerPrefs::IntRevision();
        boardSum_.sum = sum;
    }
    return boardSum_.sum + BoardDrag::itemDragedPerSecondReward();
}

// Adds coins per payment divided by seconds between payments: an item paying 6 coins every 3
// seconds adds 2. The figures come from the slot records, not from the item objects.
float GridManager::CountItemsPerSec(int multiplier) {
    float sum = 0;
    for (const auto& handle : slots) {
        Slot* slot = handle.get();
        if (!slot || slot->type() != SlotType::Unit || !slot->slotData) continue;
        if (const Unit* unit = slot->slotData->unit())
            sum += unit->rewardCoins(multiplier) / unit->rewardTime;
    }
    return sum;
}

// Goes by slot type alone and does not ask whether a drag holds the slot away, unlike hasFreeSlot
// and GetRandomFreeSlot.
int GridManager::FREESLOTS() {
    int count = 0;
    const int open = OpenCount();
    for (int i = 0; i < open; ++i)
        if (Slot* slot = gridSlots[static_cast<size_t>(i)].get();
            slot && slot->type() == SlotType::Empty)
            ++count;
    return count;
}

// The start slot of a drag has no item in it but is still spoken for, since the item may be put
// back, so it does not count as free.
bool GridManager::hasFreeSlot() const {
    for (const auto& handle : slots)
        if (const Slot* slot = handle.get(); slot && !slot->item() && !BoardDrag::IsHeldAway(slot))
            return true;
    return false;
}

Slot* GridManager::GetRandomFreeSlot() {
    freeSlots.clear();
    for (const auto& handle : slots)
        if (Slot* slot = handle.get();
            slot && slot->type() == SlotType::Empty && !BoardDrag::IsHeldAway(slot))
            freeSlots.push_back(slot);
    if (freeSlots.empty()) {
        lm::Log::Warning("GetRandomFreeSlot on a board without a free slot");
        return nullptr;
    }
    return freeSlots[static_cast<size_t>(lm::Random::Range(0, static_cast<int>(freeSlots.size())))];
}

// Besides finding the nearest slot it switches the landing mark on there and off elsewhere;
// ResetGrid clears the marks. distances runs parallel to slots, so a destroyed slot must still add
// an entry or the later indices would shift.
Slot* GridManager::GetDestination(lm::Vec2 position) {
    distances.clear();
    SiblingPositions positions;  // asked on every move of a drag, for every slot
    for (const auto& handle : slots) {
        const Slot* slot = handle.get();
        // A slot destroyed under the board (never in play) is never the nearest.
        distances.push_back(slot ? lm::Vec2::Distance(position, positions.Of(*slot->gameObject()))
                                 : 3.4e38f);
    }
    if (distances.empty()) return nullptr;
    minDistance = *std::min_element(distances.begin(), distances.end());
    currentSlotIndex = 0;
    for (size_t i = 0; i < distances.size(); ++i) {
        Slot* slot = slots[i].get();
        // Exact comparison of floats is sound here because minDistance is a copy of one of these
        // elements. On a tie each nearest slot is marked and the last one is returned.
        if (distances[i] == minDistance) {
            currentSlotIndex = static_cast<int>(i);
            if (slot) slot->ShowDestination(true);
        } else if (slot) {
            slot->ShowDestination(false);
        }
    }
    return slots[static_cast<size_t>(currentSlotIndex)].get();
}

// Marks the other slots holding an item with this id and unmarks item slots that do not match.
// Slots of other types are skipped and keep the highlight they had, until ResetGrid.
void GridManager::HighlightTargets(int id, Slot* currentSlot) {
    for (const auto& handle : slots) {
        Slot* slot = handle.get();
        if (!slot || slot->type() != SlotType::Unit) continue;
        const DragableUnit* item =
            slot->item() ? slot->item()->GetComponent<DragableUnit>() : nullptr;
        const bool same = item && item->unit && item->unit->id == id;
        slot->ShowHighlight(same && slot != currentSlot);
    }
}

void GridManager::ResetGrid() {
    for (const auto& handle : slots)
        if (Slot* slot = handle.get()) {
            slot->ShowDestination(false);
            slot->ShowHighlight(false);
        }
}

void GridManager::DeleteItemFromGrid(int p_slotNumber) {
    // Slot number 7 is index 6, so 0 and anything beyond the vector are refused before indexing,
    // as is a handle whose slot is gone.
    if (p_slotNumber < 1 || p_slotNumber > static_cast<int>(gridSlots.size()) ||
        !gridSlots[static_cast<size_t>(p_slotNumber - 1)]) {
        lm::Log::Error("DeleteItemFromGrid: there is no board slot number " +
                       std::to_string(p_slotNumber) + "; nothing is deleted");
        return;
    }
    Slot* slot = gridSlots[static_cast<size_t>(p_slotNumber - 1)].get();
    // The content goes first, then the record is saved, so listeners of onSlotFreed run after
    // both. The drag is still open while they run.
    DestroyContent(slot->item());
    slot->SaveData();
    onSlotFreed.Invoke(*slot);
    BoardDrag::End();  // the deletion ends the drag that asked for it
    StartCoroutine(CallFreeSlotCheckAfterDelay());
}

lm::Routine GridManager::CallFreeSlotCheckAfterDelay() {
    co_await lm::WaitForSeconds(0.1f);
    onFreeSlotsChanged.Invoke();
}

// Raises normal crates and items below the current crate level to that level: at level 5 an item
// with id 3 is replaced by one with id 5, and an item with id 5 stays. Where the slot has no
// object yet, only the record is changed; otherwise the object is destroyed and a new one spawned.
void GridManager::ReplaceUpdatedItems() {
    const int open = OpenCount();
    for (int i = 0; i < open; ++i) {
        Slot* s = gridSlots[static_cast<size_t>(i)].get();
        if (!s || !s->slotData) continue;
        SlotData& record = *s->slotData;
        const SlotType stored = record.type();
        if (stored == SlotType::Box && record.boxType() == BoxType::Normal &&
            record.boxLevel() < CurrentBoxLevel()) {
            if (!s->item()) {
                record.SetBoxLevel(CurrentBoxLevel());
            } else {
                DestroyContent(s->item());
                record.SetBoxLevel(CurrentBoxLevel());
                if (BoardCrates::instance) BoardCrates::instance->SpawnBox(s, BoxType::Normal);
            }
        } else if (stored == SlotType::Unit) {
            const Unit* unit = record.unit();
            const int level = CurrentBoxLevel();
            if (!unit || unit->id >= level) continue;
            if (!s->item()) {
                const Unit* lifted =
                    UnitManager::instance ? UnitManager::instance->UnitAt(level) : nullptr;
                if (lifted) record.SetUnit(lifted);
            } else {
                DestroyContent(s->item());
                if (UnitManager::instance) UnitManager::instance->SpawnUnit(s, level);
            }
        }
    }
}

// The records are raised before the slots are activated, so a slot comes into view with its record
// already at the current level.
void GridManager::PopulateGrid() {
    slots.clear();
    const int open = OpenCount();
    for (int i = 0; i < open; ++i) slots.push_back(gridSlots[static_cast<size_t>(i)]);
    ReplaceUpdatedItems();
    for (const auto& handle : slots)
        if (Slot* slot = handle.get()) slot->gameObject()->SetActive(true);
}

void GridManager::AdjustGridElements() {
    for (const auto& handle : slots) {
        Slot* slot = handle.get();
        lm::GameObject* content = slot ? slot->item() : nullptr;
        if (!content) continue;
        if (DragableUnit* unit = content->GetComponent<DragableUnit>())
            unit->AdjustSize();
        else if (Box* box = content->GetComponent<Box>())
            box->AdjustSize();
    }
}

// The current count is also the index of the next slot: with 12 open, gridSlots[12], slot number
// 13, is shown and 13 is stored. Existing content is resized last, after the new slot is active. A
// full board of 40 is left as it is.
void GridManager::UnlockNewGridSlot() {
    const int open = maxGridSlots();
    if (open > kBoardSlots - 1) return;
    if (open >= 0 && open < static_cast<int>(gridSlots.size()))
        if (Slot* next = gridSlots[static_cast<size_t>(open)].get())
            next->gameObject()->SetActive(true);
    SetMaxGridSlots(open + 1);
    AdjustGridElements();
}

void GridManager::CheckForUniqueItemsAfterDelay(float p_waitTime) {
    StartCoroutine(CheckForUniqueItemsWorker(p_waitTime));
}

lm::Routine GridManager::CheckForUniqueItemsWorker(float p_waitTime) {
    co_await lm::WaitForSeconds(p_waitTime);
    // A held item's slot record is not current: the rescue waits for the drop.
    if (BoardDrag::itemBeingDrag())
        co_await lm::WaitUntil([] { return !BoardDrag::itemBeingDrag(); });
    // The routine may belong to another component (the store): reach the board afresh.
    if (GridManager::instance) GridManager::instance->CheckForUniqueItems();
}

// A board is stuck when each open slot holds an item and no two share an id, so nothing can merge
// and no slot is free. Any early return in the loop means that this is not so or cannot be judged.
// The rescue turns the lowest item into a copy of the second lowest: with ids 4, 7, 5, 9 the 4
// becomes a 5, which makes a pair.
void GridManager::CheckForUniqueItems() {
    if (!TutorialFlags::TUTCompleted()) return;
    if (BoardDrag::itemBeingDrag()) return;  // a held item's slot record is not current
    // The counters keep their size between calls and are only zeroed; an id beyond the end grows
    // them, so id 12 needs 13 counters.
    std::fill(arrayCounter.begin(), arrayCounter.end(), 0);
    int lowest = kStuckSearchBound, lowestIndex = -1;
    int second = kStuckSearchBound, secondIndex = -1;
    const int open = OpenCount();
    for (int i = 0; i < open; ++i) {
        Slot* slot = gridSlots[static_cast<size_t>(i)].get();
        if (!slot || !slot->slotData) return;
        SlotData& record = *slot->slotData;
        const SlotType stored = record.type();
        if (stored == SlotType::Empty || stored == SlotType::Box) return;
        const Unit* unit = record.unit();
        if (!unit) return;  // a record naming no catalogue item: no judgement on it
        const int id = unit->id;
        if (id < 0) return;
        if (static_cast<size_t>(id) >= arrayCounter.size())
            arrayCounter.resize(static_cast<size_t>(id) + 1, 0);
        if (++arrayCounter[static_cast<size_t>(id)] > 1) return;
        // A new lowest pushes the former one down to second: after 7, then 4, the lowest is 4 and
        // the second 7. Ids from the bound upwards enter neither place but still count as
        // duplicates above.
        if (id < lowest) {
            second = lowest;
            secondIndex = lowestIndex;
            lowest = id;
            lowestIndex = i;
        } else if (id < second) {
            second = id;
            secondIndex = i;
        }
    }
    // Only a board of more than 39 levels can be stuck without two items below the bound; there
    // is then no second item to copy, and the board is left as it is.
    if (lowestIndex < 0 || secondIndex < 0) {
        lm::Log::Debug("Stuck board without two items below id 38: nothing to replace");
        return;
    }
    Slot* lowestSlot = gridSlots[static_cast<size_t>(lowestIndex)].get();
    const Unit* copy = gridSlots[static_cast<size_t>(secondIndex)]->slotData->unit();
    DestroyContent(lowestSlot->item());
    if (UnitManager::instance && copy) UnitManager::instance->SpawnUnit(lowestSlot, copy->id);
    onStuckBoardRescued.Invoke();
}

}  // namespace landmark
