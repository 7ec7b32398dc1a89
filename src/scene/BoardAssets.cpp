/*
 * Turns the data definitions into the live records of the board and keeps them on one persistent
 * object. Obtain finds or creates that object and calls Build only when the data is a different
 * object from last time; Build then refills everything from scratch.
 */
#include "scene/BoardAssets.h"

#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/Unit.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scene/DataAssets.h"

namespace landmark {

BoardAssets& BoardAssets::Obtain(lm::Scene& scene, const DataAssets& data) {
    lm::GameObject* holder = scene.persistentRoot()->FindChild(kObjectName);
    BoardAssets* assets = holder ? holder->GetComponent<BoardAssets>() : nullptr;
    if (!assets) {
        holder = scene.CreateObject(kObjectName);
        scene.DontDestroyOnLoad(holder);
        assets = holder->AddComponent<BoardAssets>();
    }
    // Compares addresses, not contents: definitions edited in place do not cause a rebuild, and
    // the records keep their current state.
    if (assets->builtFrom != &data) assets->Build(data);
    return *assets;
}

// Replaces every record, so raw pointers taken from an earlier build must be fetched again
// afterwards.
void BoardAssets::Build(const DataAssets& data) {
    builtFrom = &data;
    const PlayerDefinition& p = data.gameData;
    gameData = std::make_shared<GameData>();
    gameData->name = p.name;
    gameData->_playerCoins = p.playerCoins;
    gameData->_playerCoinsMultiplier = p.playerCoinsMultiplier;
    gameData->_currentBoxLevel = p.currentBoxLevel;
    gameData->_highestUnitUnlocked = p.highestUnitUnlocked;
    gameData->_currentPlayerLevelIndex = p.currentPlayerLevelIndex;
    gameData->_playerLevelValue = p.playerLevelValue;
    gameData->_maxGridSlots = p.maxGridSlots;

    slots.clear();
    for (const SlotDefinition& def : data.slots) {
        auto slot = std::make_shared<SlotData>();
        slot->name = def.name;
        slot->TUT_Type = static_cast<SlotType>(def.TUT_Type);
        slot->TUT_UID = def.TUT_UID;
        slots.push_back(std::move(slot));
    }

    units.clear();
    for (const UnitDefinition& def : data.units) {
        auto unit = std::make_shared<Unit>();
        unit->name = def.name;
        unit->id = def.id;
        unit->_status = static_cast<UnitStatus>(def.status);
        unit->country = def.country;
        unit->builtyear = def.builtyear;
        unit->information = def.information;
        unit->rewardMoney = def.rewardMoney;
        unit->rewardTime = def.rewardTime;
        unit->_price = def.price;
        unit->sound = def.sound;
        unit->sprite = def.picture;
        units.push_back(std::move(unit));
    }
    // Filled after the units, whose objects it points to without owning them. Each slot keeps the
    // address of this one vector, so it must stay a member that is refilled in place and not be
    // swapped for another.
    catalogue.clear();
    for (const auto& unit : units) catalogue.push_back(unit.get());
    for (const auto& slot : slots) slot->catalogue = &catalogue;
}

}  // namespace landmark
