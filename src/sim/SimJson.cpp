/*
 * Converts floats and rects to compact JSON numbers by trying growing precisions until the text
 * reads back as the same float.
 */
#include "sim/SimJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace landmark {

lm::Json SimJson::Float(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinities
    char buffer[32];
    // Nine significant digits are enough to restore any finite float, so the loop always leaves a
    // usable text in the buffer.
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    const double shortest = std::strtod(buffer, nullptr);
    // Whole values become integers, so 540.0 is written as 540; the bound keeps the cast well
    // inside int64_t.
    if (shortest == std::trunc(shortest) && std::fabs(shortest) < 9.0e15)
        return static_cast<int64_t>(shortest);
    return shortest;
}

lm::Json SimJson::RectArray(const lm::Rect& r) {
    return lm::Json::array({Float(r.x), Float(r.y), Float(r.width), Float(r.height)});
}

}  // namespace landmark
