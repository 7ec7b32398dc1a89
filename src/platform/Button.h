#pragma once
// A clickable control: onClick runs on a click (press and release on it, not dragged away)
// while the button is interactable.
#include "platform/Event.h"
#include "platform/Selectable.h"

namespace lm {

class Button : public Behaviour<Button, Selectable>, public IPointerClickHandler {
  public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // As if clicked (keyboard, tests): only while interactable.
    void Press();
};

}  // namespace lm
