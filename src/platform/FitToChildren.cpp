#include "platform/FitToChildren.h"

#include <algorithm>

namespace lm {

FitToChildren::Placement FitToChildren::PlacementOf(const GameObject& o) {
    const RectTransform& r = o.rect();
    return {&o,          o.activeSelf(), r.anchorMin,    r.anchorMax, r.pivot, r.anchoredPosition,
            r.sizeDelta, r.localScale,   r.localRotation};
}

bool FitToChildren::Placement::Matches(const GameObject& o) const {
    const RectTransform& r = o.rect();
    return object == &o && shown == o.activeSelf() && position == r.anchoredPosition &&
           size == r.sizeDelta && scale == r.localScale && rotation == r.localRotation &&
           anchorMin == r.anchorMin && anchorMax == r.anchorMax && pivot == r.pivot;
}

bool FitToChildren::SameChildrenAsLastFit(const GameObject& t) const {
    if (lastChildren_.size() != t.childCount()) return false;
    for (size_t i = 0; i < lastChildren_.size(); ++i)
        if (!lastChildren_[i].Matches(*t.child(i))) return false;
    return true;
}

void FitToChildren::Fit() {
    GameObject* t = target.get();
    GameObject* parent = gameObject()->parent();
    if (!t || !parent) return;
    const bool underRoot = t->isSceneRoot();
    Inputs now;
    now.target = t;
    now.world = underRoot ? Affine2D{} : t->rect().WorldMatrix();
    now.inner = underRoot ? Rect{} : t->rect().localRect();
    now.parent = parent->rect().worldRect();
    now.margins[0] = marginLeft, now.margins[1] = marginBottom;
    now.margins[2] = marginRight, now.margins[3] = marginTop;
    now.self = PlacementOf(*gameObject());
    if (fitted_ && now == last_ && SameChildrenAsLastFit(*t)) return;
    lastChildren_.clear();
    for (size_t i = 0; i < t->childCount(); ++i) lastChildren_.push_back(PlacementOf(*t->child(i)));
    FitTo(*t, now);
    now.self = PlacementOf(*gameObject());
    last_ = now;
    fitted_ = true;
}

void FitToChildren::FitTo(const GameObject& t, const Inputs& in) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The children's world rects come from the target's geometry, taken once, instead of each
    // child climbing to the root (the same figures as worldRect()).
    const bool underRoot = t.isSceneRoot();
    const Affine2D& world = in.world;
    const Rect& inner = in.inner;
    for (size_t i = 0; i < t.childCount(); ++i) {
        const GameObject* c = t.child(i);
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
    const Rect& p = in.parent;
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
