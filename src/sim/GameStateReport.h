#pragma once
// The `state` reply of the simulator: the game state as the running game holds it, read from
// the managers' shared instances and the live board (never through calls that write the
// store). A field whose manager is missing reads null.
#include <nlohmann/json_fwd.hpp>

namespace landmark {

class Simulator;

class GameStateReport {
public:
    static nlohmann::json Build(Simulator& sim);
    // The slot number (1..40) of the board slot an item is being dragged from, or 0.
    static int DraggedFromSlot();
};

}  // namespace landmark
