/*
 * Shrinks a control while it is pressed and restores its scale on release or disable, and lets any
 * active enclosing canvas group block interaction.
 */
#include "platform/Selectable.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"

namespace lm {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* o = gameObject(); o && !o->isSceneRoot(); o = o->parent())
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>();
            g && g->isActiveAndEnabled() && !g->interactable)
            return false;
    return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A second press must not save the shrunken scale as the resting one: from 1 it would save
    // 0.94 and shrink to about 0.88.
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    restScale_ = rect().localScale;
    rect().localScale = restScale_ * pressedScale;
}

void Selectable::OnPointerUp(PointerEventData&) {
    Release();
}

void Selectable::OnDisable() {
    Release();
}

void Selectable::Release() {
    if (!pressed_) return;
    pressed_ = false;
    rect().localScale = restScale_;
}

}  // namespace lm
