/*
 * Refits the rect on enabling and whenever the scene's canvas revision differs from the one
 * recorded at the last fit.
 */
#include "screens/SafeArea.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Pexlund::UI {

void SafeArea::Update() {
    const lm::Scene* scene = gameObject()->scene();
    if (scene && scene->canvasRevision() != appliedAt_) Apply();
}

void SafeArea::Apply() {
    lm::GameObject* self = gameObject();
    const lm::Scene* scene = self->scene();
    if (!scene) return;
    appliedAt_ = scene->canvasRevision();
    const lm::GameObject* parent = self->parent();
    const lm::Rect outer =
        parent && !parent->isSceneRoot() ? parent->rect().worldRect() : scene->canvasRect();
    const lm::Rect& safe = scene->safeRect();
    // Each inset is the parent's overreach on that side, never below 0: a parent spanning 0 to
    // 1000 and a safe area spanning 50 to 980 give 50 and 20.
    self->rect().Stretch(std::max(0.0f, safe.x - outer.x), std::max(0.0f, safe.y - outer.y),
                         std::max(0.0f, outer.x + outer.width - (safe.x + safe.width)),
                         std::max(0.0f, outer.y + outer.height - (safe.y + safe.height)));
}

}  // namespace Pexlund::UI
