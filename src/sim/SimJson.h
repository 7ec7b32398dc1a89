#pragma once
// Small JSON helpers of the simulator's replies: floats written as the shortest decimal that
// reads back as the same float (12.3, not 12.300000190734863), and rects as [x, y, w, h].
#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace landmark {

class SimJson {
  public:
    static nlohmann::json Float(float value);
    static nlohmann::json RectArray(const lm::Rect& r);
};

}  // namespace landmark
