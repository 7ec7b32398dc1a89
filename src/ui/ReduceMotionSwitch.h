#pragma once
// The settings screen's "REDUCE MOTION" switch: shows the setting in force each time it is
// shown (the platform's preference until the player chooses) and stores what the player sets.
#include "platform/Component.h"

namespace lm {
class Toggle;
}

namespace landmark {

class ReduceMotionSwitch : public lm::Behaviour<ReduceMotionSwitch> {
  public:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace landmark
