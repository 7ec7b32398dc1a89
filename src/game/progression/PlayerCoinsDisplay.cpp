#include "game/progression/PlayerCoinsDisplay.h"

#include "game/board/CurrencyShortHand.h"
#include "game/board/GridManager.h"
#include "game/progression/Coin2XManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/GameObject.h"

namespace landmark {

void PlayerCoinsDisplay::Start() {
    coinsText = GetComponent<lm::Text>();
}

// The label is rewritten only when the amount changes: formatting allocates, and most frames
// show the same amount as the one before.
void PlayerCoinsDisplay::ShowAmount(lm::Text& label, float amount) {
    if (shown_ && amount == shownAmount_ && label.text == shownText_) return;
    shownText_ = CurrencyShortHand::ToShortHandString(amount);
    label.text = shownText_;
    shownAmount_ = amount;
    shown_ = true;
}

void PlayerCoinsDisplay::Update() {
    lm::Text* label = coinsText.get();
    const GameData* data = DataProvider::instance ? DataProvider::instance->gameData : nullptr;
    if (!label || !data) return;
    if (display == Display::totalCoins) {
        ShowAmount(*label, data->playerCoins());
        return;
    }
    if (GridManager* grid = GridManager::instance) ShowAmount(*label, grid->CoinsPerSec());
    const Coin2XManager* boost = Coin2XManager::instance;
    if (!boost) return;
    switch (data->playerCoinsMultiplier()) {
        case 1:
            label->color = boost->coins1xColor;
            break;
        case 2:
            label->color = boost->coins2xColor;
            break;
        case 4:
            label->color = boost->coins4xColor;
            break;
        default:
            break;  // any other multiplier keeps the last colour
    }
}

}  // namespace landmark
