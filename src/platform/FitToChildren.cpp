#include "platform/FitToChildren.h"

#include <algorithm>

namespace lm {

void FitToChildren::Fit() {
    GameObject* t = target.get();
    GameObject* parent = gameObject()->parent();
    if (!t || !parent) return;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Runs every frame over up to 40 slots: the children's world rects come from the target's
    // geometry, taken once, instead of each child climbing to the root (the same figures as
    // worldRect()).
    const bool underRoot = t->isSceneRoot();
    const Affine2D world = underRoot ? Affine2D{} : t->rect().WorldMatrix();
    const Rect inner = underRoot ? Rect{} : t->rect().localRect();
    for (size_t i = 0; i < t->childCount(); ++i) {
        GameObject* c = t->child(i);
        if (!c->activeSelf()) continue;
        const RectTransform& cr = c->rect();
        const Rect r = underRoot ? cr.worldRect()
                                 : RectTransform::Bounds(world * cr.LocalMatrixIn(inner),
                                                         cr.LocalRectIn(inner));
        if (!any) {
            x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            any = true;
            continue;
        }
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width);
        y1 = std::max(y1, r.y + r.height);
    }
    if (!any) return;
    const Rect p = parent->rect().worldRect();
    RectTransform& rt = rect();
    rt.SetAnchor({0, 0});
    rt.pivot = {0, 0};
    const Vec2 position{x0 - marginLeft - p.x, y0 - marginBottom - p.y};
    const Vec2 size{x1 - x0 + marginLeft + marginRight, y1 - y0 + marginBottom + marginTop};
    if (rt.anchoredPosition != position) rt.anchoredPosition = position;
    if (rt.sizeDelta != size) rt.sizeDelta = size;
}

void FitToChildren::RemapReferences(const CloneMap& map) {
    map.Remap(target);
}

}  // namespace lm
