#pragma once
// Base of components that place their children. The engine runs the four passes of a dirty group
// in its layout phase: calculate horizontal input, set horizontal, calculate vertical input, set
// vertical. A group becomes dirty when enabled, when a child is added, removed, shown or hidden,
// when its own size changes, or when SetDirty is called.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Text.h"

namespace lm {

class GameObject;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void CalculateLayoutInputHorizontal();
    virtual void SetLayoutHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutVertical() = 0;

    // A right-to-left screen: the children's horizontal order and alignment swap sides. Doing
    // it twice leaves the group as it was. Groups that order children along x swap that order.
    virtual void MirrorHorizontally();

    void SetDirty() { dirty_ = true; }
    bool dirty() const;
    void RunLayoutPasses();

    void OnEnable() override;
    void OnDisable() override;

    // The children that take part: active and not ignoring layout. Filled by
    // CalculateLayoutInputHorizontal.
    const std::vector<GameObject*>& rectChildren() const { return rectChildren_; }

  protected:
    // Places a child along one axis (0: x, 1: y), measured from the top-left of this rect with
    // y growing downwards, as layout groups usually count; anchors the child to the top-left.
    void SetChildAlongAxis(GameObject* child, int axis, float pos, float size);
    void SetChildAlongAxis(GameObject* child, int axis, float pos);
    Vec2 rectSize() const;

    std::vector<GameObject*> rectChildren_;

  private:
    bool dirty_ = true;
    Vec2 lastSize_{-1, -1};
};

}  // namespace lm
