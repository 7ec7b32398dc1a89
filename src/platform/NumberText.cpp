/*
 * Prints whole values below 1e15 in full, and others with the fewest significant digits that
 * strtof reads back unchanged.
 */
#include "platform/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lm {

std::string DefaultNumberText(float value) {
    char text[48];
    const double v = static_cast<double>(value);
    if (std::isfinite(v) && std::fabs(v) < 1e15 && v == std::floor(v)) {
        std::snprintf(text, sizeof text, "%.0f", v == 0 ? 0.0 : v);  // no "-0"
        return text;
    }
    // Nine digits suffice for every finite float; 0.1f already stops at one.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

}  // namespace lm
