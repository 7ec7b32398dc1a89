#pragma once
// Base of everything drawn: a colour and whether it takes pointer hits.
#include "platform/Component.h"
#include "platform/Math.h"

namespace lm {

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace lm
