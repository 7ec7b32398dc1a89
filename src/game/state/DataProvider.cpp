/*
 * Holds the pointers to the game's records and runs the operations that span them: pairing
 * pictures with items, adding test coins and wiping progress.
 */
#include "game/state/DataProvider.h"

#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace landmark {

void DataProvider::TestCurrency(float freecoins) {
    if (!gameData) return;
    gameData->SetPlayerCoins(gameData->playerCoins() + freecoins);
}

void DataProvider::SetSprites() {
    if (sprites.size() > units.size())
        lm::Log::Error("DataProvider has " + std::to_string(sprites.size()) +
                       " item pictures for a catalogue of " + std::to_string(units.size()) +
                       " items; the surplus pictures are not assigned");
    for (size_t i = 0; i < sprites.size() && i < units.size(); ++i) {
        // Pairing is by position, so a null entry still uses up its picture and the later ones
        // stay aligned.
        if (units[i]) units[i]->sprite = sprites[i];
    }
}

void DataProvider::ResetData() {
    for (SlotData* slot : slots)
        if (slot) slot->Reset();
    for (Unit* unit : units)
        if (unit && unit->id > 0) unit->SetStatus(UnitStatus::locked);
    // Erasing comes last, so that anything the resets above write to the store is removed too.
    lm::PlayerPrefs::DeleteAll();
}

void DataProvider::ResetANDRestart() {
    ResetData();
    lm::Engine::Get().RequestSceneReload();
}

}  // namespace landmark
