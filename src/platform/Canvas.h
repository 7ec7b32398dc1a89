#pragma once
// A root of drawing: everything below an object with a Canvas is drawn and hit-tested, canvases
// in ascending sort order (ties in tree order). The reference resolution is fixed at 1080 x 1920.
#include "platform/Component.h"

namespace lm {

class Canvas : public Behaviour<Canvas> {
  public:
    int sortOrder = 0;
};

}  // namespace lm
