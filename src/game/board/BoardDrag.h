#pragma once
// The one drag of the board: the item the finger holds, the slot it was lifted from and the
// rate the item pays while held. Begin at the lift, End once the drop (or the deletion) has
// been written; a second drag cannot begin while one is in progress.
//
// While an item is held, its start slot has no child but its record keeps the item until the
// drop writes the outcome, so a game killed mid-drag loses nothing. That slot is held away
// (`slotNotFree`): it reads as empty, it is never free for a crate, and its record is not
// current, so nothing that trusts the records (the stuck-board rescue) acts during a drag.
//
// The drag belongs to the engine running the board (its world), so two games never share one.
#include "platform/Object.h"
#include "platform/World.h"

namespace lm {
class GameObject;
}

namespace landmark {

class Slot;

class BoardDrag {
  public:
    // False, changing nothing, when a drag is already in progress.
    static bool Begin(lm::GameObject& item, Slot* from, float perSecondReward);
    // No drag from here on (idempotent).
    static void End();

    static bool itemBeingDrag() { return static_cast<bool>(state().item); }
    static lm::GameObject* itemBeingDraged() { return state().item.get(); }
    // True for the held item even while it is being destroyed (its handle reads empty then).
    static bool Holds(const lm::GameObject* item) {
        return item && state().item.unsafeRaw() == item;
    }
    static float itemDragedPerSecondReward() { return state().rate; }
    static Slot* slotNotFree() { return state().slotNotFree.get(); }
    // The slot's record keeps the held item although the slot has no child.
    static bool IsHeldAway(const Slot* slot) { return slot && state().slotNotFree.get() == slot; }

  private:
    struct State {
        lm::WeakRef<lm::GameObject> item;
        lm::WeakRef<Slot> slotNotFree;
        float rate = 0;
    };
    static State& state() { return lm::TheWorld().Local<State>(); }
};

}  // namespace landmark
