#pragma once
// Base of controls: interactable unless it or an enclosing canvas group says otherwise, and a
// pressed look (a slight shrink) while the pointer holds it.
#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace lm {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;
    float pressedScale = 0.94f;  // 1: no pressed look
    // False for a control the keyboard and the game pad pass over (a hidden tap area).
    bool navigable = true;

    // Interactable itself and under every enclosing canvas group.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

  private:
    void Release();
    bool pressed_ = false;
    Vec2 restScale_{1, 1};
};

}  // namespace lm
