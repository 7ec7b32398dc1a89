#include "ui/TutorialPointer.h"

#include "screens/MirrorForRtl.h"

namespace landmark {

void TutorialPointer::Place() {
    lm::GameObject* t = target.get();
    if (!t) return;
    const lm::Rect r = t->rect().worldRect();
    if (matchSize) rect().SetSize({r.width, r.height});
    // A mirrored screen points at the mirrored spot (the hand comes from the other side).
    const float x = Pexlund::UI::MirrorForRtl::RightToLeft() ? 1 - targetPoint.x : targetPoint.x;
    rect().SetPosition({r.x + r.width * x, r.y + r.height * targetPoint.y});
}

}  // namespace landmark
