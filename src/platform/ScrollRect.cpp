/*
 * Scrolls by shifting the content's anchored position. Drags and the normalized setter both go
 * through ScrollBy, which turns a world-space amount into local units and then lets Clamp pull the
 * content back to the viewport's edges. With no content set, every operation does nothing and the
 * position reads 1.
 */
#include "platform/ScrollRect.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace lm {

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& e) {
    ScrollBy(e.delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

// Points a cloned view at its own cloned content and viewport; otherwise it would go on moving the
// original's content.
void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

void ScrollRect::ScrollBy(Vec2 delta) {
    GameObject* c = content.get();
    if (!c) return;
    Vec2 scale = rect().worldScale();
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // An axis scaled to 0 cannot be divided by and gets no movement.
    c->rect().anchoredPosition +=
        Vec2{scale.x ? delta.x / scale.x : 0, scale.y ? delta.y / scale.y : 0};
    Clamp();
}

// World y grows upwards, so y + height is the top edge. With the viewport at 0 to 100 and content
// 150 high at y -60, the top is at 90, and the fix of 10 moves the content to y -50. Content
// smaller than the viewport is held at the top and left.
void ScrollRect::Clamp() {
    GameObject* c = content.get();
    if (!c) return;
    GameObject* v = viewport.get() ? viewport.get() : gameObject();
    Rect vr = v->rect().worldRect();
    Rect cr = c->rect().worldRect();
    Vec2 scale = c->rect().worldScale();
    Vec2 fix{0, 0};
    if (vertical) {
        if (cr.height <= vr.height)
            fix.y = (vr.y + vr.height) - (cr.y + cr.height);  // top-aligned
        else if (cr.y + cr.height < vr.y + vr.height)
            fix.y = (vr.y + vr.height) - (cr.y + cr.height);
        else if (cr.y > vr.y)
            fix.y = vr.y - cr.y;
    }
    if (horizontal) {
        if (cr.width <= vr.width)
            fix.x = vr.x - cr.x;
        else if (cr.x > vr.x)
            fix.x = vr.x - cr.x;
        else if (cr.x + cr.width < vr.x + vr.width)
            fix.x = (vr.x + vr.width) - (cr.x + cr.width);
    }
    c->rect().anchoredPosition +=
        Vec2{scale.x ? fix.x / scale.x : 0, scale.y ? fix.y / scale.y : 0};
}

float ScrollRect::verticalNormalizedPosition() const {
    GameObject* c = content.get();
    if (!c) return 1;
    GameObject* v = viewport.get() ? viewport.get() : gameObject();
    Rect vr = v->rect().worldRect(), cr = c->rect().worldRect();
    float range = cr.height - vr.height;
    if (range <= 0) return 1;
    // With a viewport 100 high at y 0 and content 300 high, the range is 200: content y -200 gives
    // 1, -50 gives 0.25 and 0 gives 0.
    return std::clamp((vr.y - cr.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    GameObject* c = content.get();
    if (!c) return;
    GameObject* v = viewport.get() ? viewport.get() : gameObject();
    Rect vr = v->rect().worldRect(), cr = c->rect().worldRect();
    float range = cr.height - vr.height;
    if (range <= 0) return Clamp();
    float wantedY = vr.y - std::clamp(value, 0.0f, 1.0f) * range;
    // Passes on the difference from the current position, so the move is dropped when vertical is
    // off.
    ScrollBy({0, wantedY - cr.y});
}

}  // namespace lm
