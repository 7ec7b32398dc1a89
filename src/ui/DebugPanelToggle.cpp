/*
 * Flips a panel between shown and hidden when a press of at least holdSeconds is released.
 */
#include "ui/DebugPanelToggle.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace landmark {

void DebugPanelToggle::OnPointerDown(lm::PointerEventData&) {
    pressedAt_ = lm::Time::unscaledTime();
}

void DebugPanelToggle::OnPointerUp(lm::PointerEventData&) {
    // A negative pressedAt_ means no press is open, so a stray release does nothing.
    const bool held = pressedAt_ >= 0 && lm::Time::unscaledTime() - pressedAt_ >= holdSeconds;
    pressedAt_ = -1;
    if (lm::GameObject* p = panel.get(); held && p) p->SetActive(!p->activeSelf());
}

void DebugPanelToggle::RemapReferences(const lm::CloneMap& map) {
    map.Remap(panel);
}

}  // namespace landmark
