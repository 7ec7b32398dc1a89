/*
 * Every frame, boxes the active children in the object's own units, widens that box to be
 * symmetric about the pivot, and turns it and the parent's size into one even scale.
 */
#include "screens/ScaleToFitContent.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace Pexlund::UI {

float ScaleToFitContent::ScaleFor(lm::Vec2 content, lm::Vec2 room) const {
    // Returning 1 here also keeps the divisions below away from zero.
    if (content.x <= 0 || content.y <= 0 || room.x <= 0 || room.y <= 0) return 1;
    const auto fit = [&](lm::Vec2 r) { return std::min(r.x / content.x, r.y / content.y); };
    // Content 100 by 100, designed room 200 by 200 and room 300 by 250 give 2.5 / 2 = 1.25, within
    // the default limits.
    const float s =
        designedRoom.x > 0 && designedRoom.y > 0 ? fit(room) / fit(designedRoom) : fit(room);
    return std::clamp(s, minScale, maxScale);
}

void ScaleToFitContent::Apply() {
    lm::GameObject* self = gameObject();
    const lm::GameObject* parent = self->parent();
    if (!parent || parent->isSceneRoot()) return;
    const lm::Rect own = self->rect().localRect();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (size_t i = 0; i < self->childCount(); ++i) {
        const lm::GameObject* c = self->child(i);
        if (!c->activeSelf()) continue;
        const lm::Vec2 p = c->rect().LocalPositionInParent(own);
        const lm::Rect r = c->rect().LocalRectIn(own);
        const float cx0 = p.x + r.x, cy0 = p.y + r.y;
        const float cx1 = cx0 + r.width, cy1 = cy0 + r.height;
        if (!any) {
            x0 = cx0, y0 = cy0, x1 = cx1, y1 = cy1;
            any = true;
        } else {
            x0 = std::min(x0, cx0), y0 = std::min(y0, cy0);
            x1 = std::max(x1, cx1), y1 = std::max(y1, cy1);
        }
    }
    // With no active child the present scale is left alone.
    if (!any) return;
    // Around the pivot: the content's farther side from it decides.
    const float halfW = std::max(-x0, x1), halfH = std::max(-y0, y1);
    // Content from -30 to 50 has a half width of 50, so it counts as 100 wide, not 80.
    const float s = ScaleFor({2 * halfW, 2 * halfH}, parent->rect().localRect().size());
    if (self->rect().localScale.x != s || self->rect().localScale.y != s)
        self->rect().localScale = {s, s};
}

}  // namespace Pexlund::UI
