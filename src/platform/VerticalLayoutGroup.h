#pragma once
// Stacks the children from the top down with spacing (store rows, achievement rows). With
// fitContentHeight the group's own height follows its content, for scroll view contents.
#include "platform/LayoutGroup.h"

namespace lm {

class VerticalLayoutGroup : public Behaviour<VerticalLayoutGroup, LayoutGroup> {
  public:
    float spacing = 0;
    bool childControlWidth = true;  // children take the full inner width
    bool fitContentHeight = false;

    void SetLayoutHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutVertical() override;

  private:
    float contentHeight_ = 0;
};

}  // namespace lm
