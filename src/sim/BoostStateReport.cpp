/*
 * Turns live manager state into two small JSON values for GameStateReport, which stores them under
 * separate keys. Each function looks its singletons up afresh on every call and answers null when
 * one is absent, so a reply can be built before the game is set up.
 */
#include "sim/BoostStateReport.h"

#include "platform/json/Json.h"

#include "game/progression/Coin2XManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/GameObject.h"
#include "screens/GUIManager.h"
#include "screens/Screen.h"
#include "sim/SimJson.h"

namespace landmark {

using json = lm::Json;

json BoostStateReport::Boost() {
    const Coin2XManager* boost = Coin2XManager::instance;
    const GameData* data = DataProvider::instance ? DataProvider::instance->gameData : nullptr;
    if (!boost || !data) return nullptr;
    return {
        {"multiplier", data->playerCoinsMultiplier()},
        {"remaining2x", boost->remainingSeconds > 0 ? boost->remainingSeconds : 0.0},
        {"remaining4x",
         boost->coin4xOverride && boost->remainingSeconds4x > 0 ? boost->remainingSeconds4x : 0.0},
        {"coin4x", boost->coin4xOverride}};
}

json BoostStateReport::WelcomeBack() {
    const Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance;
    if (!gui) return nullptr;
    for (const auto& handle : gui->navPanel) {
        // Empty handles and objects without a Screen are passed over; the first match ends the
        // walk.
        const lm::GameObject* o = handle.get();
        const auto* screen = o ? o->GetComponent<Pexlund::UI::Screen>() : nullptr;
        if (screen && screen->screenName == Pexlund::UI::ScreenName::WelcomeBack)
            return {{"reward", SimJson::Float(Coin2XManager::PendingReward())}};
    }
    return nullptr;
}

}  // namespace landmark
