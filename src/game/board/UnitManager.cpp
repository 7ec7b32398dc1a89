/*
 * Creates items from a template inside board slots and derives the lowest and highest item ids
 * from the game data. Ids are resolved through UnitAt, which logs an id outside the catalogue and
 * gives null. SpawnUnit updates the slot's record and sizes the inactive copy before activating
 * it. MinItemID follows the crate level, and MaxItemID follows the highest unlocked item with the
 * minimum as its floor.
 */
#include "game/board/UnitManager.h"

#include <algorithm>
#include <string>

#include "game/board/CoinPopUp.h"
#include "game/board/CustomGridLayout.h"
#include "game/board/DragableUnit.h"
#include "game/board/Slot.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/Unit.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SaturatingAdd.h"
#include "platform/Scene.h"

namespace landmark {

Unit* UnitManager::UnitAt(int id) const {
    if (id >= 0 && static_cast<size_t>(id) < units.size()) return units[static_cast<size_t>(id)];
    lm::Log::Error("Item id " + std::to_string(id) + " is not in the catalogue of " +
                   std::to_string(units.size()) + " items");
    return nullptr;
}

void UnitManager::SpawnUnit(Slot* slot, int unitID) {
    lm::GameObject* templ = unitPrefab.get();
    Unit* unit = UnitAt(unitID);
    if (!slot || !templ || !unit) {
        if (!templ) lm::Log::Error("UnitManager has no item template; no item is created");
        return;
    }
    // The template is kept inactive: the copy wakes only once it is configured and in its slot.
    lm::GameObject* copy = gameObject()->scene()->Instantiate(*templ, slot->gameObject());
    currentUnit = copy;
    if (slot->slotData) {
        slot->slotData->SetUnit(unit);
        slot->slotData->SetType(SlotType::Unit);
    }
    DragableUnit* item = copy->GetComponent<DragableUnit>();
    if (item) {
        item->TakeUnit(unit);
        item->ResolveParts();
    }

    lm::RectTransform& r = copy->rect();
    r.localScale = {1, 1};
    const lm::Vec2 box = CustomGridLayout::CURRENT_BOXSIZE();
    // Without a positive box size the copy keeps the template's own size instead of collapsing.
    if (box.x > 0 && box.y > 0) r.SetSize(box);
    r.SetLocalPosition({0, 0});
    r.anchoredPosition = {0, 0};

    if (lm::Image* picture = item ? item->image() : nullptr) {
        lm::RectTransform& p = picture->rect();
        const lm::Vec2 element = CustomGridLayout::CURRENT_ELEMENTSIZE();
        // Anchor and pivot share the bottom centre, so a larger element grows upwards and offset
        // keeps its meaning.
        p.SetAnchor({0.5f, 0});
        p.pivot = {0.5f, 0};
        if (element.x > 0 && element.y > 0) p.SetSize(element);
        p.anchoredPosition = offset;
    }

    copy->SetActive(true);
    // A template without a DragableUnit still leaves an active object in the slot, but no reward
    // is started.
    if (!item) return;
    item->UpdateUnit();
    item->StartReward();
    if (CoinPopUp* popUp = item->coinPopUp.get()) popUp->SetPoition();
}

int UnitManager::MinItemID() const {
    const GameData* data = DataProvider::instance ? DataProvider::instance->gameData : nullptr;
    const int level = data ? data->currentBoxLevel() : 0;
    const int next = lm::SaturatingAdd(level, 1);
    if (const Unit* unit = UnitAt(next)) return unit->id;
    // A stored crate level beyond the catalogue (a damaged record): the nearest item serves.
    if (units.empty()) return next;
    // With 40 items and a stored level of 60, next is 61 and the result is 39.
    return std::clamp(next, 0, static_cast<int>(units.size()) - 1);
}

int UnitManager::MaxItemID() const {
    const GameData* data = DataProvider::instance ? DataProvider::instance->gameData : nullptr;
    const int m = MinItemID();
    const int h = data ? data->highestUnitUnlocked() : 0;
    // Four below the highest unlocked item. With highest 12 and crate level 2, top is 8 and the
    // minimum 3, so item 8 is chosen; with highest 6, top is 2 and the minimum 3 wins.
    const int top = lm::SaturatingAdd(h, -4);
    if (m >= top) return m;
    const Unit* unit = UnitAt(top);
    // A top beyond the catalogue falls back to the minimum.
    return unit ? unit->id : m;
}

Unit* UnitManager::MaxUnit() const {
    return UnitAt(MaxItemID());
}

}  // namespace landmark
