/*
 * Each frame scans the board's slots in order and moves this object to what it finds. A crate ends
 * the scan and wins over any pair; otherwise the first item with an equal in a later slot gives
 * the start and end of a repeating slide. With neither, the pointer stays where it was.
 */
#include "ui/TutorialMergeHint.h"

#include <algorithm>
#include <cmath>

#include "game/board/Box.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace landmark {

void TutorialMergeHint::OnEnable() {
    startedAt_ = lm::Engine::Get().time().unscaledTime;
}

void TutorialMergeHint::Update() {
    const GridManager* grid = GridManager::instance;
    if (!grid) return;
    lm::GameObject* crate = nullptr;
    lm::GameObject* first = nullptr;
    lm::GameObject* second = nullptr;
    for (size_t i = 0; i < grid->slots.size() && !crate; ++i) {
        const Slot* slot = grid->slots[i].get();
        lm::GameObject* content = slot ? slot->item() : nullptr;
        if (!content) continue;
        if (content->GetComponent<Box>()) {
            crate = content;
            break;
        }
        const DragableUnit* unit = content->GetComponent<DragableUnit>();
        // Once a pair is found, the scan goes on only to look for a crate in a later slot.
        if (!unit || !unit->unit || second) continue;
        for (size_t k = i + 1; k < grid->slots.size() && !first; ++k) {
            const Slot* other = grid->slots[k].get();
            lm::GameObject* otherContent = other ? other->item() : nullptr;
            const DragableUnit* otherUnit =
                otherContent ? otherContent->GetComponent<DragableUnit>() : nullptr;
            if (otherUnit && otherUnit->unit && otherUnit->unit->id == unit->unit->id) {
                first = content;
                second = otherContent;
            }
        }
    }
    if (crate) {
        rect().SetPosition(crate->rect().worldRect().center());
        return;
    }
    if (!first || !second) return;
    const double cycle = slideSeconds + restSeconds;
    // With the default 1.1 s slide and 0.5 s rest a cycle lasts 1.6 s: at t = 0.55 k is 0.5, and
    // from t = 1.1 on it is held at 1, so the pointer rests on the second item.
    const double t = std::fmod(lm::Engine::Get().time().unscaledTime - startedAt_, cycle);
    const float k = static_cast<float>(std::min(1.0, t / slideSeconds));
    const float eased = k * k * (3 - 2 * k);
    rect().SetPosition(lm::Vec2::Lerp(first->rect().worldRect().center(),
                                      second->rect().worldRect().center(), eased));
}

}  // namespace landmark
