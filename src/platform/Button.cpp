/*
 * Sends pointer clicks and direct presses through one interactability check.
 */
#include "platform/Button.h"

namespace lm {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace lm
