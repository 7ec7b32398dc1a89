#pragma once
// Scales an object evenly as the room its parent gives grows past the room it was designed for:
// by how much more of its shown children (a board's slots, laid out by a grid) would fit, within
// a band of scales. The board grows on a tablet, up to a comfortable size, and stays centred
// (about the object's pivot); in the designed room it keeps scale 1. The children's bounds are
// measured in the object's own units, so its scale does not feed back.
#include "platform/Component.h"
#include "platform/Math.h"

namespace Pexlund::UI {

class ScaleToFitContent : public lm::Behaviour<ScaleToFitContent> {
  public:
    float minScale = 0.6f, maxScale = 1.3f;
    lm::Vec2 designedRoom{0, 0};  // the parent's size it was designed for; 0: the content fills

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();

    // The even scale for `content` in `room` (see above), clamped to minScale..maxScale (1 with
    // no content).
    float ScaleFor(lm::Vec2 content, lm::Vec2 room) const;
};

}  // namespace Pexlund::UI
