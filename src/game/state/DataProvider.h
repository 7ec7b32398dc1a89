#pragma once
// The shared holder of the game state: the player record, the slot records and the catalogue.
// Every Part reaches the records through `DataProvider::instance`. The records are data assets
// owned outside the scene (they outlive scene reloads); this component only points at them.
//
// Nothing is loaded at creation: the records read and write the preference store directly.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace landmark {

class GameData;
class SlotData;
class Unit;

class DataProvider : public lm::SharedInstance<DataProvider> {
  public:
    static constexpr lm::Shared<DataProvider> instance{"DataProvider"};

    GameData* gameData = nullptr;
    std::vector<SlotData*> slots;
    std::vector<Unit*> units;          // the catalogue, in id order
    std::vector<std::string> sprites;  // one picture per catalogue entry, in id order

    // playerCoins <- playerCoins + freecoins (the hidden test screen).
    void TestCurrency(float freecoins);
    // Gives every catalogue entry its picture.
    void SetSprites();
    // Resets every slot record, locks every item above 0, then erases the whole store but the
    // player's settings (PlayerSettingsKeys).
    void ResetData();
    // ResetData(), then reloads the scene (at the end of this frame).
    void ResetANDRestart();
};

}  // namespace landmark
