/*
 * Walks four lists of weak tween references, once to restart the tweens and once to remap the
 * references through a clone map. The lists are taken by pointer, so remapping changes the members
 * themselves.
 */
#include "services/PXResetAndPlayComponents.h"

#include "platform/GameObject.h"

namespace landmark {

void PXResetAndPlayComponents::OnEnable() {
    for (auto* list : {&tweenScaleComponents, &tweenPositionComponents, &tweenRotationComponents,
                       &tweenAlphaComponents})
        for (lm::WeakRef<lm::Tween>& ref : *list)
            if (lm::Tween* tween = ref.get()) {
                // A reference that no longer resolves is skipped.
                tween->ResetToBeginning();
                tween->PlayForward();
            }
}

void PXResetAndPlayComponents::RemapReferences(const lm::CloneMap& map) {
    for (auto* list : {&tweenScaleComponents, &tweenPositionComponents, &tweenRotationComponents,
                       &tweenAlphaComponents})
        for (lm::WeakRef<lm::Tween>& ref : *list) map.Remap(ref);
}

}  // namespace landmark
