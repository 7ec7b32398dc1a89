#pragma once
// A hidden way in for testers: holding the pointer on this object for `holdSeconds` (real
// time) and releasing it shows or hides `panel`. Players see nothing of it.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"

namespace lm {
class GameObject;
}

namespace landmark {

class DebugPanelToggle : public lm::Behaviour<DebugPanelToggle>,
                         public lm::IPointerDownHandler,
                         public lm::IPointerUpHandler {
  public:
    float holdSeconds = 3;
    lm::WeakRef<lm::GameObject> panel;

    void OnPointerDown(lm::PointerEventData& e) override;
    void OnPointerUp(lm::PointerEventData& e) override;
    void RemapReferences(const lm::CloneMap& map) override;

  private:
    double pressedAt_ = -1;
};

}  // namespace landmark
