/*
 * Recomputes the pointer's place from the target's current rect; without a target, its last place
 * and size stay.
 */
#include "ui/TutorialPointer.h"

namespace landmark {

void TutorialPointer::Place() {
    lm::GameObject* t = target.get();
    if (!t) return;
    const lm::Rect r = t->rect().worldRect();
    if (matchSize) rect().SetSize({r.width, r.height});
    rect().SetPosition({r.x + r.width * targetPoint.x, r.y + r.height * targetPoint.y});
}

}  // namespace landmark
