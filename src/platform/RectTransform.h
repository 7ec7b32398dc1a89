#pragma once
// The placement of a scene object inside its parent's rectangle (anchors, pivot, anchored
// position, size delta, scale, rotation), and the world geometry derived from it.
//
// World space is the canvas (at least 1080 x 1920, y up; see Viewport). The scene's root objects
// are placed inside the scene's canvas rect. Geometry is computed here, not in a renderer, so
// hit tests, layout, tests and the simulator all see what the screen shows.
#include "platform/Math.h"

namespace lm {

class GameObject;

class RectTransform {
  public:
    explicit RectTransform(GameObject* owner) : owner_(owner) {}
    RectTransform(const RectTransform&) = default;
    RectTransform& operator=(const RectTransform& o) {
        // The owner stays: assigning copies only the placement.
        anchorMin = o.anchorMin;
        anchorMax = o.anchorMax;
        pivot = o.pivot;
        anchoredPosition = o.anchoredPosition;
        sizeDelta = o.sizeDelta;
        localScale = o.localScale;
        localRotation = o.localRotation;
        return *this;
    }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    float localRotation = 0;  // degrees, counter-clockwise

    // Convenience setters for the common cases.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void SetAnchor(Vec2 both) { anchorMin = anchorMax = both; }
    // Stretch over the whole parent, inset by the given margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets sizeDelta so the rect has this size whatever the anchors.
    void SetSize(Vec2 size);

    // Size of this rect in its own (unscaled) units.
    Vec2 size() const;
    // The rect in the object's local space, relative to its pivot.
    Rect localRect() const;
    // The pivot's position in the parent's local space (what "localPosition" means here).
    Vec2 localPosition() const;
    void SetLocalPosition(Vec2 p);

    // Local space -> world space.
    Affine2D WorldMatrix() const;
    // Local space -> the parent's local space.
    Affine2D LocalMatrix() const { return LocalMatrixIn(ParentRect()); }

    // The same, given the parent's rect in its local space (for walks down the tree that carry
    // it along instead of climbing to the root for every object; inline, since a walk asks them
    // of every object).
    Vec2 SizeIn(const Rect& pr) const {
        return {(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x,
                (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
    }
    Rect LocalRectIn(const Rect& parentRect) const {
        Vec2 s = SizeIn(parentRect);
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
    // The pivot's position in a parent whose rect (in its local space) is given.
    Vec2 LocalPositionInParent(const Rect& parentRect) const { return LocalPositionIn(parentRect); }
    Affine2D LocalMatrixIn(const Rect& parentRect) const {
        return Affine2D::TRS(LocalPositionIn(parentRect), localRotation, localScale);
    }
    // The parent rect that root objects are placed in: the scene's canvas (the reference canvas
    // for an object outside a scene).
    Rect RootRect() const;
    // The pivot in world space.
    Vec2 position() const;
    void SetPosition(Vec2 world);
    // Axis-aligned bounds of the rect in world space (rotation included).
    Rect worldRect() const;
    Vec2 worldScale() const { return WorldMatrix().AxisScale(); }

    // Axis-aligned world bounds of a local rect under a world matrix.
    static Rect Bounds(const Affine2D& m, const Rect& r) {
        if (m.b == 0 && m.c == 0) {  // no rotation: the common case, four multiplications
            float x0 = m.a * r.x + m.tx, x1 = m.a * (r.x + r.width) + m.tx;
            float y0 = m.d * r.y + m.ty, y1 = m.d * (r.y + r.height) + m.ty;
            return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
        }
        return RotatedBounds(m, r);
    }

  private:
    static Rect RotatedBounds(const Affine2D& m, const Rect& r);
    Rect ParentRect() const;  // the parent's rect in its local space
    Vec2 LocalPositionIn(const Rect& pr) const {
        Vec2 amin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
        Vec2 amax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
        Vec2 ref{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
        return ref + anchoredPosition;
    }
    GameObject* owner_;
};

}  // namespace lm
