#pragma once
// A sprite drawn into the object's rect, optionally filled partly (bars, radial countdowns).
// Sprites are named by their art id ("coin", "monument_05"); an empty name draws the colour.
#include <string>

#include "platform/Graphic.h"

namespace lm {

class Image : public Behaviour<Image, Graphic> {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;       // 0..1, for Filled
    bool fillClockwise = true;  // radial fills
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; radial: 0 bottom, 1 right, 2 top, 3 left
    bool preserveAspect = false;
    float sliceBorder = 0;  // for Sliced: the border in sprite units kept unscaled

    // Sizes the rect to the sprite's native size (from the sprite catalogue).
    void SetNativeSize();
};

}  // namespace lm
