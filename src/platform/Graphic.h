#pragma once
// Base of everything drawn: a colour and whether it takes pointer hits. A hit area may reach
// past the picture (a small control's finger-sized target) by `raycastPadding` on every side.
#include "platform/Component.h"
#include "platform/Math.h"

namespace lm {

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    float raycastPadding = 0;  // in the object's own units
};

}  // namespace lm
