#pragma once
// Spins its object about the axis facing the viewer (rays behind panels, badges).
#include "platform/Component.h"

namespace landmark {

class Rotate : public lm::Behaviour<Rotate> {
  public:
    float speed = 45;  // degrees per second, counter-clockwise

    void Update() override;
};

}  // namespace landmark
