#pragma once
// Small JSON helpers of the simulator's replies: floats written as the shortest decimal that
// reads back as the same float (12.3, not 12.300000190734863), and rects as [x, y, w, h].
#include "platform/json/Json.h"

#include "platform/Math.h"

namespace landmark {

class SimJson {
  public:
    static lm::Json Float(float value);
    static lm::Json RectArray(const lm::Rect& r);
};

}  // namespace landmark
