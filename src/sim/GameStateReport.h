#pragma once
// The `state` reply of the simulator: the game state as the running game holds it, read from
// the managers' shared instances and the live board (never through calls that write the
// store). A field whose manager is missing reads null.
#include "platform/json/JsonFwd.h"

namespace landmark {

class Simulator;

class GameStateReport {
  public:
    static lm::Json Build(Simulator& sim);
    // The slot number (1..40) of the board slot an item is being dragged from, or 0.
    static int DraggedFromSlot();
    // The board's coins per second as GridManager::CoinsPerSec counts them (the items on the
    // open slots and the one being dragged), read from the live items. CoinsPerSec itself
    // writes each slot's derived type to its record, which a read must not do: before the
    // first frame it would overwrite the saved board with the still empty slots.
    static float CoinsPerSecond();
};

}  // namespace landmark
