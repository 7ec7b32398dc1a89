#pragma once
// The owner of the board: the 40 slots, which of them are open, free slots for crates, the slot
// nearest to a point, the board's coins per second, lifting crates and items to the crate
// level, opening a slot per player level and the rescue of a stuck board.
//
// One instance (`GridManager::instance`), set in Awake. Main thread only. Slots are held as
// handles (they are scene objects); scratch lists are kept so the per-frame reads do not
// allocate.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace landmark {

class Slot;
class Unit;

class GridManager : public lm::SharedInstance<GridManager> {
  public:
    static constexpr int kBoardSlots = 40;
    static constexpr int kStuckSearchBound = 38;  // ids from here on are never lowest or second

    static constexpr lm::Shared<GridManager> instance{"GridManager"};

    // What the board tells the Parts above it; the scene connects the listeners (GameWiring).
    lm::Event<> onMerge;               // two items merged; the item takes the next level next
    lm::Event<Unit&> onUnlock;         // the merge reached a level for the first time
    lm::Event<> onMergeWithoutUnlock;  // the merge reached a level unlocked before
    lm::Event<Unit&> onMerged;         // the merged item took its next level (still locked if new)
    lm::Event<Unit*> onItemInformation;  // a long press asks for the item's information
    lm::Event<> onStuckBoardRescued;     // the rescue replaced the lowest item of a stuck board
    // What a drop did, once per drop, with the slot it was lifted from and the slot it was let
    // go on. onItemsMerged comes as the merge begins (before the item takes its next level and
    // before onMerge); the others once the item is in its place, before the records are written.
    lm::Event<Slot&, Slot&> onItemsMerged;
    lm::Event<Slot&, Slot&> onItemDropped;   // moved into an empty slot
    lm::Event<Slot&, Slot&> onItemsSwapped;  // the item or crate it was let go on went to `from`
    lm::Event<Slot&> onSlotFreed;  // left empty: a merge's or a move's start slot, a deletion
    // The free slots may have changed: after every drop (put back included, after the events
    // above) and 0.1 s after a deletion. Crates placed tell of themselves (BoardCrates).
    lm::Event<> onFreeSlotsChanged;

    std::vector<lm::WeakRef<Slot>> gridSlots;  // all 40, board order; index i = slot number i+1
    std::vector<lm::WeakRef<Slot>> slots;      // the open slots
    float minDistance = 0;
    int currentSlotIndex = 0;
    std::vector<float> distances;   // scratch of GetDestination
    std::vector<Slot*> freeSlots;   // scratch of GetRandomFreeSlot
    std::vector<int> arrayCounter;  // one counter per catalogue id

    int maxGridSlots() const;
    void SetMaxGridSlots(int value);

    float CoinsPerSec();
    int FREESLOTS();
    bool hasFreeSlot() const;
    Slot* GetRandomFreeSlot();
    Slot* GetDestination(lm::Vec2 position);
    void HighlightTargets(int id, Slot* currentSlot);
    void ResetGrid();
    // 1-based; a number outside the board (1..40) is logged and ignored.
    void DeleteItemFromGrid(int p_slotNumber);
    void ReplaceUpdatedItems();
    void PopulateGrid();
    void AdjustGridElements();
    void UnlockNewGridSlot();
    void CheckForUniqueItemsAfterDelay(float p_waitTime);
    lm::Routine CheckForUniqueItemsWorker(float p_waitTime);
    void CheckForUniqueItems();
    lm::Routine CallFreeSlotCheckAfterDelay();

    // Registers a slot that was shown (Slot::OnEnable).
    void RegisterSlot(Slot* slot);

    void Start() override;

  private:
    // maxGridSlots limited to the board's slots.
    int OpenCount() const;
    // The items' part of CoinsPerSec, recounted only when something it is made of may have
    // moved: the tree (items placed, moved, destroyed; components added), the items' catalogue
    // entries, the integer records (the slots' types and items, the multiplier) and the slot
    // held by a drag. While they stand, a recount would find the same sum and write no record.
    struct BoardSum {
        uint64_t hierarchy = 0;
        uint64_t records = 0;
        uint64_t units = 0;
        const Slot* heldAway = nullptr;
        size_t slotCount = 0;
        int multiplier = 0;
        float sum = 0;
    };
    float CountItemsPerSec(int multiplier);
    BoardSum boardSum_;
};

}  // namespace landmark
