/*
 * Converts sRGB channels to linear light, weighs them into a luminance and compares two luminances
 * in whichever order the colours come.
 */
#include "platform/ContrastRatio.h"

#include <algorithm>
#include <cmath>

namespace lm {
namespace {

// Clamped first, so 1.2 counts as 1.
double Linear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double ContrastRatio::Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double ContrastRatio::Between(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 also keeps the divisor above zero for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color ContrastRatio::Over(Color top, Color below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
            top.b * a + below.b * (1 - a), 1};
}

}  // namespace lm
