#pragma once
// The keyboard's part of the simulator's `state` reply: `focus` {path, ring, label, holding}:
// the focused object's full path (null with no focus), whether the focus ring is on screen
// (after a key, until the next pointer press), what a screen reader says for it, and the slot
// number an item is held from by the keys (null when none).
#include "platform/json/JsonFwd.h"

namespace lm {
class Scene;
}

namespace landmark {

class FocusStateReport {
  public:
    static lm::Json Build(const lm::Scene& scene);
};

}  // namespace landmark
