#pragma once
// The pointing hint of the first tutorial: placed over its target slot, it drops a see-through
// crate there and opens it when tapped.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace lm {
class GameObject;
}

namespace landmark {

class PosTempGridSlot : public lm::Behaviour<PosTempGridSlot> {
  public:
    lm::WeakRef<lm::GameObject> targetSlot;
    bool handsOnly = false;

    void OnEnable() override;
    // Bound to the hint's button: opens the crate, then raises onTapped (a tutorial step).
    void OnClick();
    lm::Event<> onTapped;

    void Awake() override;
    // Stays over the slot when the board's layout moves it (the first layout pass comes after
    // the hint is first shown).
    void Update() override;
};

}  // namespace landmark
