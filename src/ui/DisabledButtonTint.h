#pragma once
// Greys a button's picture while it is not interactable, so that a control that cannot be used
// (the free gift while it waits) looks it. Sits on the button's object.
#include "platform/Component.h"
#include "platform/Math.h"

namespace landmark {

class DisabledButtonTint : public lm::Behaviour<DisabledButtonTint> {
  public:
    lm::Color disabledColor = lm::Color(0.62f, 0.62f, 0.66f, 1);

    void Update() override;

  private:
    int shown_ = -1;  // the state last shown: 1 interactable, 0 not
};

}  // namespace landmark
