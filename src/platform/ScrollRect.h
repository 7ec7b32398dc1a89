#pragma once
// A scroll view: dragging moves the content inside the viewport (which clips it, through a
// RectMask2D on the viewport object), bounded so the content never leaves a gap.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"

namespace lm {

class GameObject;

class ScrollRect : public Behaviour<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    WeakRef<GameObject> content;
    WeakRef<GameObject> viewport;  // none: this object
    bool horizontal = false;
    bool vertical = true;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

    // 0 at the bottom, 1 at the top, as usual for vertical scrolling.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Moves the content by a world-space amount, clamped.
    void ScrollBy(Vec2 delta);

  private:
    void Clamp();
};

}  // namespace lm
