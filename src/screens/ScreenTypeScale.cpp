#include "screens/ScreenTypeScale.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "screens/StyledText.h"

namespace Pexlund::UI {

void ScreenTypeScale::Follow() {
    const lm::Scene* scene = gameObject()->scene();
    // The revision check keeps the per-frame call cheap; seenRevision_ starts at the largest value
    // so that the first call gets past it.
    if (!scene || scene->canvasRevision() == seenRevision_) return;
    seenRevision_ = scene->canvasRevision();
    const ScreenClass now = TypeScale::ClassOf(scene->canvasRect());
    if (now == applied_) return;
    applied_ = now;
    // Texts added later wait for the next change of class.
    for (StyledText* text : scene->FindObjectsOfType<StyledText>(true)) text->Apply(now);
}

}  // namespace Pexlund::UI
