/*
 * Collects the children that take part in a layout, runs the passes over them and turns top-left
 * positions into anchors and pivots. Derived groups supply the Set passes, which read
 * rectChildren_ and place children through SetChildAlongAxis.
 */
#include "platform/LayoutGroup.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayoutElement.h"

namespace lm {

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    GameObject* self = gameObject();
    for (size_t i = 0; i < self->childCount(); ++i) {
        GameObject* c = self->child(i);
        if (!c->activeInHierarchy()) continue;
        if (const LayoutElement* le = c->GetComponent<LayoutElement>();
            le && le->isActiveAndEnabled() && le->ignoreLayout)
            continue;
        rectChildren_.push_back(c);
    }
}

void LayoutGroup::MirrorHorizontally() {
    childAlignment = MirroredHorizontally(childAlignment);
    SetDirty();
}

// Comparing sizes catches a resize that nobody reported through SetDirty.
bool LayoutGroup::dirty() const {
    return dirty_ || rectSize() != lastSize_;
}

void LayoutGroup::RunLayoutPasses() {
    // Flag and size are recorded before the passes, so a SetDirty or a change of the group's own
    // size during them leaves the group dirty for another run.
    dirty_ = false;
    lastSize_ = rectSize();
    CalculateLayoutInputHorizontal();
    SetLayoutHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutVertical();
}

void LayoutGroup::OnEnable() {
    dirty_ = true;
    Engine::Get().RegisterLayout(this);
}

void LayoutGroup::OnDisable() {
    Engine::Get().UnregisterLayout(this);
}

Vec2 LayoutGroup::rectSize() const {
    return gameObject()->rect().size();
}

void LayoutGroup::SetChildAlongAxis(GameObject* child, int axis, float pos, float size) {
    RectTransform& r = child->rect();
    if (axis == 0) {
        r.anchorMin.x = r.anchorMax.x = 0;
        r.sizeDelta.x = size;
        r.anchoredPosition.x = pos + size * r.pivot.x;
    } else {
        r.anchorMin.y = r.anchorMax.y = 1;
        r.sizeDelta.y = size;
        // Anchored y grows upwards while `pos` counts down: pos 10, size 40 and pivot 0.5 give
        // -30.
        r.anchoredPosition.y = -pos - size * (1 - r.pivot.y);
    }
}

// Keeps the child's size, reading sizeDelta as that size, which holds when its anchors on this
// axis coincide.
void LayoutGroup::SetChildAlongAxis(GameObject* child, int axis, float pos) {
    RectTransform& r = child->rect();
    float size = axis == 0 ? r.sizeDelta.x : r.sizeDelta.y;
    if (axis == 0) {
        r.anchorMin.x = r.anchorMax.x = 0;
        r.anchoredPosition.x = pos + size * r.pivot.x;
    } else {
        r.anchorMin.y = r.anchorMax.y = 1;
        r.anchoredPosition.y = -pos - size * (1 - r.pivot.y);
    }
}

}  // namespace lm
