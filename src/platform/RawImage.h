#pragma once
// A texture drawn as it is (a downloaded promotion picture, a rendered preview).
#include <string>

#include "platform/Graphic.h"

namespace lm {

class RawImage : public Behaviour<RawImage, Graphic> {
  public:
    std::string texture;  // a texture id known to the renderer, or a sprite id
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace lm
