/*
 * Keeps an on/off value and the visibility of its graphic in step, through clicks, code and
 * enabling.
 */
#include "platform/Toggle.h"

#include "platform/GameObject.h"

namespace lm {

void Toggle::SetIsOn(bool on, bool silently) {
    bool changed = on != isOn_;
    // Stored before the event, so a listener that reads isOn() sees the new value.
    isOn_ = on;
    if (GameObject* g = graphic.get()) g->SetActive(on);
    if (changed && !silently) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (GameObject* g = graphic.get()) g->SetActive(isOn_);
}

void Toggle::RemapReferences(const CloneMap& map) {
    map.Remap(graphic);
}

}  // namespace lm
