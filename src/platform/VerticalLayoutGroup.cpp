/*
 * Lays the children out in a column, widths first, then heights. CalculateLayoutInputVertical
 * leaves the total in contentHeight_ and SetLayoutVertical reads it, so the calculation must run
 * first when fitContentHeight is on.
 */
#include "platform/VerticalLayoutGroup.h"

#include "platform/GameObject.h"
#include "platform/LayoutElement.h"

namespace lm {
namespace {
float ChildHeight(GameObject* c) {
    // A negative preferred height counts as unset and falls back to the child's own size.
    if (const LayoutElement* le = c->GetComponent<LayoutElement>(); le && le->preferredHeight >= 0)
        return le->preferredHeight;
    return c->rect().sizeDelta.y;
}
}  // namespace

void VerticalLayoutGroup::SetLayoutHorizontal() {
    float inner = rectSize().x - padding.left - padding.right;
    for (GameObject* c : rectChildren_) {
        float w = childControlWidth ? inner : c->rect().sizeDelta.x;
        float x = padding.left;
        // Alignment matters only when children keep their own width: in an inner width of 300, a
        // child of 100 shifts by 100 when centred and by 200 when right-aligned.
        if (!childControlWidth) {
            if (childAlignment == TextAnchor::UpperCenter ||
                childAlignment == TextAnchor::MiddleCenter ||
                childAlignment == TextAnchor::LowerCenter)
                x += (inner - w) * 0.5f;
            else if (childAlignment == TextAnchor::UpperRight ||
                     childAlignment == TextAnchor::MiddleRight ||
                     childAlignment == TextAnchor::LowerRight)
                x += inner - w;
        }
        SetChildAlongAxis(c, 0, x, w);
    }
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    contentHeight_ = padding.top + padding.bottom;
    // Spacing goes between children only: heights 50 and 50, spacing 5 and padding 10 at each end
    // give 125; no children give the padding alone.
    for (size_t i = 0; i < rectChildren_.size(); ++i)
        contentHeight_ += ChildHeight(rectChildren_[i]) + (i ? spacing : 0);
}

void VerticalLayoutGroup::SetLayoutVertical() {
    if (fitContentHeight) {
        RectTransform& r = gameObject()->rect();
        r.SetSize({r.size().x, contentHeight_});
    }
    float y = padding.top;
    for (GameObject* c : rectChildren_) {
        float h = ChildHeight(c);
        SetChildAlongAxis(c, 1, y, h);
        y += h + spacing;
    }
}

}  // namespace lm
