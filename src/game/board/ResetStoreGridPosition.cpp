/*
 * Resets the store grid and places the tutorial hint independently: a missing grid does not stop
 * the hint, which moves only when its target exists too.
 */
#include "game/board/ResetStoreGridPosition.h"

namespace landmark {

void ResetStoreGridPosition::OnEnable() {
    if (lm::GameObject* grid = storeGrid.get()) grid->rect().SetLocalPosition({0, 0});
    lm::GameObject* hint = tutorialObject.get();
    lm::GameObject* target = targetObject.get();
    if (hint && target) hint->rect().SetPosition(target->rect().position());
}

void ResetStoreGridPosition::RemapReferences(const lm::CloneMap& map) {
    map.Remap(storeGrid);
    map.Remap(tutorialObject);
    map.Remap(targetObject);
}

}  // namespace landmark
