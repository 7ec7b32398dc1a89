#pragma once
// Contrast between two colours as the web's accessibility guidelines measure it: relative
// luminance from sRGB, ratio (lighter + 0.05) / (darker + 0.05), from 1 (same) to 21 (black on
// white). Readable small text needs 4.5, large text 3.
#include "platform/Math.h"

namespace lm {

class ContrastRatio {
  public:
    static constexpr double kSmallText = 4.5;
    static constexpr double kLargeText = 3.0;
    // Large text: at least 24 dp, or 18.66 dp in a bold face.
    static constexpr float kLargeDp = 24.0f, kLargeBoldDp = 18.66f;

    // Relative luminance of an opaque colour (its alpha is ignored), 0 black to 1 white.
    static double Luminance(Color c);
    static double Between(Color a, Color b);
    // What `top` drawn at its alpha over the opaque `below` shows.
    static Color Over(Color top, Color below);
    static double Required(float sizeDp, bool bold) {
        return sizeDp >= (bold ? kLargeBoldDp : kLargeDp) ? kLargeText : kSmallText;
    }
};

}  // namespace lm
