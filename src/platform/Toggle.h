#pragma once
// An on/off control; the graphic (a checkmark object) is shown while on.
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Selectable.h"

namespace lm {

class GameObject;

class Toggle : public Behaviour<Toggle, Selectable>, public IPointerClickHandler {
  public:
    WeakRef<GameObject> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Changes the value; notifies listeners unless silently is set.
    void SetIsOn(bool on, bool silently = false);
    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

  private:
    bool isOn_ = true;
};

}  // namespace lm
