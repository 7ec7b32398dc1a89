#pragma once
// Keeps a window no larger than the room its parent leaves (less a margin on each side): when
// its size, times its design scale, would pass the parent's, it is scaled down evenly, never up.
// A window thus stays whole inside the safe area of a short or wide screen. A band at the top
// may be kept free (the main screen's top bar, whose figures stay readable under a window): the
// window is then centred in the room below it.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Pexlund::UI {

class FitWithinParent : public lm::Behaviour<FitWithinParent> {
  public:
    // What must stay inside besides the rect itself (a title ribbon above, a close control
    // beside), in the object's own units.
    float marginX = 0, marginY = 0;
    // Height kept free at the parent's top, in the parent's units.
    float reserveTop = 0;

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();

    // The even scale (at most 1) at which `size` plus the margins fits `room`.
    static float ScaleToFit(lm::Vec2 size, lm::Vec2 margins, lm::Vec2 room);
};

}  // namespace Pexlund::UI
