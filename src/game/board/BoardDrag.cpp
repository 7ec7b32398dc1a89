/*
 * Keeps the board's single drag in static state, which Begin fills and End empties.
 */
#include "game/board/BoardDrag.h"

#include "game/board/Slot.h"
#include "platform/GameObject.h"

namespace landmark {

bool BoardDrag::Begin(lm::GameObject& item, Slot* from, float perSecondReward) {
    // A held item that has been destroyed reads as empty here, so it does not block the next drag.
    if (item_) return false;
    item_ = &item;
    slotNotFree_ = from;
    rate_ = perSecondReward;
    return true;
}

void BoardDrag::End() {
    item_.reset();
    slotNotFree_.reset();
    rate_ = 0;
}

}  // namespace landmark
