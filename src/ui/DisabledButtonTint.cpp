/*
 * Follows the button's interactable flag and recolours the image only when the state changes;
 * shown_ starts at -1, which matches neither state, so the first complete update writes the
 * colour.
 */
#include "ui/DisabledButtonTint.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

namespace landmark {

void DisabledButtonTint::Update() {
    const lm::Button* button = GetComponent<lm::Button>();
    lm::Image* image = GetComponent<lm::Image>();
    if (!button || !image) return;
    const int state = button->interactable ? 1 : 0;
    if (state == shown_) return;
    shown_ = state;
    image->color = state ? lm::Color::White() : disabledColor;
}

}  // namespace landmark
