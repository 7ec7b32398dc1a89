/*
 * Works on the data assets as a whole: it hands out the item pictures and wipes the game's
 * progress, carrying the player's settings across the erase in memory. The restart builds on that
 * reset and then asks the engine for the scene again.
 */
#include "game/state/DataProvider.h"

#include <string>
#include <vector>

#include "game/state/GameData.h"
#include "game/state/PlayerSettingsKeys.h"
#include "game/state/SlotData.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace landmark {

void DataProvider::TestCurrency(float freecoins) {
    if (!gameData) return;
    gameData->AddPlayerCoins(freecoins);
}

void DataProvider::SetSprites() {
    if (sprites.size() > units.size())
        lm::Log::Error("DataProvider has " + std::to_string(sprites.size()) +
                       " item pictures for a catalogue of " + std::to_string(units.size()) +
                       " items; the surplus pictures are not assigned");
    // Pictures pair with units by position and the shorter list ends the loop: 3 pictures for 5
    // units set units 0 to 2 and leave the last two unchanged.
    for (size_t i = 0; i < sprites.size() && i < units.size(); ++i) {
        if (units[i]) units[i]->sprite = sprites[i];
    }
}

void DataProvider::ResetData() {
    for (SlotData* slot : slots)
        if (slot) slot->Reset();
    for (Unit* unit : units)
        if (unit && unit->id > 0) unit->SetStatus(UnitStatus::locked);
    // The player's settings outlive the erase, each with its own type.
    lm::PreferenceStore& prefs = lm::Engine::Get().prefs();
    struct Kept {
        std::string key;
        lm::PrefType type;
        int intValue;
        float floatValue;
        std::string stringValue;
    };
    // Collected in full before DeleteAll, since afterwards the store has nothing left to read them
    // from.
    std::vector<Kept> kept;
    prefs.ForEach([&kept](const lm::PreferenceStore::Entry& e) {
        if (PlayerSettingsKeys::Holds(e.key))
            kept.push_back(
                {std::string(e.key), e.type, e.intValue, e.floatValue, std::string(e.stringValue)});
    });
    prefs.DeleteAll();
    for (const Kept& k : kept) {
        switch (k.type) {
            case lm::PrefType::Int:
                prefs.SetInt(k.key, k.intValue);
                break;
            case lm::PrefType::Float:
                prefs.SetFloat(k.key, k.floatValue);
                break;
            case lm::PrefType::String:
                prefs.SetString(k.key, k.stringValue);
                break;
        }
    }
}

void DataProvider::ResetANDRestart() {
    // Erased before the reload is requested, so the new scene starts from the reset records.
    ResetData();
    lm::Engine::Get().RequestSceneReload();
}

}  // namespace landmark
