#pragma once
// The `state` reply of the simulator: the game state as the running game shows it to reports
// (GameSnapshot: never read through calls that write the store) and the simulated device's
// clock, screen and services. A field whose manager is missing reads null.
#include "platform/json/JsonFwd.h"

namespace landmark {

class Simulator;

class GameStateReport {
  public:
    static lm::Json Build(Simulator& sim);
};

}  // namespace landmark
