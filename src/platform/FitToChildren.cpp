/*
 * Sizes this object's rect to the box around the target's active children. Fit runs on enable and
 * on every update, but first compares the current placements with those recorded after the last
 * fit and stops if nothing moved. Otherwise FitTo computes the box and Fit records the inputs
 * again through ForEachInput, whose fixed order lets the two lists be compared by index.
 */
#include "platform/FitToChildren.h"

#include "platform/Scene.h"

#include <algorithm>

namespace lm {

// Must record the same fields that Matches compares. The comparison is by bits, so 0 and -0 count
// as different, which costs one extra fit and nothing else.
FitToChildren::Placement FitToChildren::Placement::Of(const GameObject& o) {
    const RectTransform& r = o.rect();
    Placement p;
    p.object = &o;
    p.anchorMin = Bits(r.anchorMin);
    p.anchorMax = Bits(r.anchorMax);
    p.pivot = Bits(r.pivot);
    p.position = Bits(r.anchoredPosition);
    p.size = Bits(r.sizeDelta);
    p.scale = Bits(r.localScale);
    p.rotation = Bits(r.localRotation);
    p.shown = o.activeSelf();
    return p;
}

template <class F>
void FitToChildren::ForEachInput(const GameObject& t, F&& f) const {
    f(*gameObject());
    for (const GameObject* o = &t; o && !o->isSceneRoot(); o = o->parent()) f(*o);
    for (const GameObject* o = gameObject()->parent(); o && !o->isSceneRoot(); o = o->parent())
        f(*o);
    for (size_t i = 0; i < t.childCount(); ++i) f(*t.child(i));
}

bool FitToChildren::SameAsLastFit(const GameObject& t) const {
    const Scene* scene = t.scene();
    if (&t != lastTarget_ || (scene && scene->canvasRevision() != lastCanvas_) ||
        marginLeft != lastMargins_[0] || marginBottom != lastMargins_[1] ||
        marginRight != lastMargins_[2] || marginTop != lastMargins_[3])
        return false;
    size_t i = 0;
    bool same = true;
    ForEachInput(t, [&](const GameObject& o) {
        same = same && i < lastInputs_.size() && lastInputs_[i].Matches(o);
        ++i;
    });
    // The count catches children removed from the end: with 12 placements recorded and 11 visited,
    // every visited one may match and the fit is still stale.
    return same && i == lastInputs_.size();
}

void FitToChildren::Fit() {
    GameObject* t = target.get();
    if (!t || !gameObject()->parent()) return;
    if (SameAsLastFit(*t)) return;
    FitTo(*t);
    // What it was worked out from, this object's rect as the fit left it included.
    lastTarget_ = t;
    // Recorded after FitTo, since this object's own rect is among the inputs; recorded before, it
    // would differ on the next update and force another fit.
    lastCanvas_ = t->scene() ? t->scene()->canvasRevision() : 0;
    lastMargins_[0] = marginLeft, lastMargins_[1] = marginBottom;
    lastMargins_[2] = marginRight, lastMargins_[3] = marginTop;
    lastInputs_.clear();
    ForEachInput(*t, [&](const GameObject& o) { lastInputs_.push_back(Placement::Of(o)); });
}

void FitToChildren::FitTo(const GameObject& t) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The children's world rects come from the target's geometry, taken once, instead of each
    // child climbing to the root (the same figures as worldRect()).
    const bool underRoot = t.isSceneRoot();
    const Affine2D world = underRoot ? Affine2D{} : t.rect().WorldMatrix();
    const Rect inner = underRoot ? Rect{} : t.rect().localRect();
    for (size_t i = 0; i < t.childCount(); ++i) {
        const GameObject* c = t.child(i);
        if (!c->activeSelf()) continue;
        const RectTransform& cr = c->rect();
        const Rect r = underRoot ? cr.worldRect()
                                 : RectTransform::Bounds(world * cr.LocalMatrixIn(inner),
                                                         cr.LocalRectIn(inner));
        // The first active child sets the box. Growing it from the initial zeros would pull the
        // world origin into it.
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
    const Rect p = gameObject()->parent()->rect().worldRect();
    RectTransform& rt = rect();
    // With anchor and pivot at the parent's lower left corner, the position is a plain offset from
    // that corner. Children from x 100 to 300, margins of 10 left and 20 right and a parent at x
    // 50 give position 40 and width 230.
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
