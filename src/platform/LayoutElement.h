#pragma once
// Per-child overrides for layout groups: preferred sizes (negative: use the rect) and opting out.
#include "platform/Component.h"

namespace lm {

class LayoutElement : public Behaviour<LayoutElement> {
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace lm
