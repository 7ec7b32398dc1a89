/*
 * Sets and clears the one shared drag record; a held item that has been destroyed no longer blocks
 * the next Begin.
 */
#include "game/board/BoardDrag.h"

#include "game/board/Slot.h"
#include "platform/GameObject.h"

namespace landmark {

bool BoardDrag::Begin(lm::GameObject& item, Slot* from, float perSecondReward) {
    State& drag = state();
    if (drag.item) return false;
    drag.item = &item;
    drag.slotNotFree = from;
    drag.rate = perSecondReward;
    return true;
}

void BoardDrag::End() {
    state() = State{};
}

}  // namespace landmark
