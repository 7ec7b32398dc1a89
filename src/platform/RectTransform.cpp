/*
 * Works out sizes, local rects and world matrices from anchors, pivot, offsets, scale and
 * rotation, afresh on each call, so changing a field leaves nothing stale. Sizes and positions
 * depend on the parent's rect, which depends on its own parent's, up to the canvas rect. The
 * setters go the other way: they solve for sizeDelta or anchoredPosition under the current parent
 * and anchors.
 */
#include "platform/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lm {

// In a 1080 by 1920 parent, margins 10, 20, 30, 40 give sizeDelta (-40, -60), so a size of 1040 by
// 1860, and anchoredPosition (-10, -10); the left edge lands at 540 - 10 - 520 = 10.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

Rect RectTransform::RootRect() const {
    const Scene* scene = owner_ ? owner_->scene() : nullptr;
    return scene ? scene->canvasRect() : Rect{0, 0, kReferenceWidth, kReferenceHeight};
}

Rect RectTransform::ParentRect() const {
    const GameObject* parent = owner_ ? owner_->parent() : nullptr;
    if (!parent || parent->isSceneRoot()) return RootRect();
    return parent->rect().localRect();
}

void RectTransform::SetSize(Vec2 s) {
    Rect pr = ParentRect();
    sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * pr.width,
                 s.y - (anchorMax.y - anchorMin.y) * pr.height};
}

Vec2 RectTransform::size() const {
    return SizeIn(ParentRect());
}

Rect RectTransform::localRect() const {
    return LocalRectIn(ParentRect());
}

Vec2 RectTransform::localPosition() const {
    return LocalPositionIn(ParentRect());
}

void RectTransform::SetLocalPosition(Vec2 p) {
    anchoredPosition += p - localPosition();
}

Affine2D RectTransform::WorldMatrix() const {
    // The chain up to the root is climbed once and worked out from the top down: asking each
    // level for its parent's rect and matrix in turn would climb again from every level. The
    // products are taken in the same order as parent-times-child from the root, to the bit.
    constexpr int kMaxChain = 32;
    const RectTransform* chain[kMaxChain];
    int n = 0;
    for (const RectTransform* r = this;;) {
        chain[n++] = r;
        const GameObject* parent = r->owner_ ? r->owner_->parent() : nullptr;
        if (!parent || parent->isSceneRoot()) break;
        // With 32 levels gathered and more above, the parent's own call covers the rest and only
        // this level is multiplied on.
        if (n == kMaxChain) return owner_->parent()->rect().WorldMatrix() * LocalMatrix();
        r = &parent->rect();
    }
    Rect parentRect = RootRect();
    Affine2D world = chain[n - 1]->LocalMatrixIn(parentRect);
    for (int i = n - 2; i >= 0; --i) {
        // Must precede the product: it steps parentRect down one level, to the rect chain[i] is
        // placed in.
        parentRect = chain[i + 1]->LocalRectIn(parentRect);
        world = world * chain[i]->LocalMatrixIn(parentRect);
    }
    return world;
}

Vec2 RectTransform::position() const {
    return WorldMatrix().Apply({0, 0});
}

void RectTransform::SetPosition(Vec2 world) {
    const GameObject* parent = owner_ ? owner_->parent() : nullptr;
    Vec2 local = world;
    // For a top-level object the parent space is the canvas itself, so the point needs no inverse.
    if (parent && !parent->isSceneRoot())
        local = parent->rect().WorldMatrix().Inverse().Apply(world);
    SetLocalPosition(local);
}

Rect RectTransform::worldRect() const {
    return Bounds(WorldMatrix(), localRect());
}

// The extremes of a rotated rect lie at its corners: a 100 unit square turned 45 degrees spans
// about 141.4 each way.
Rect RectTransform::RotatedBounds(const Affine2D& m, const Rect& r) {
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                 m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace lm
