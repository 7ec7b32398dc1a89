/*
 * Every handler here ends in UpdateShop, so whatever a button press changed, the four offers are
 * set again from the current level and the tutorial flags before it returns.
 */
#include "ui/ShopManager.h"

#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "screens/GUIManager.h"
#include "ui/TutorialManager.h"

namespace landmark {

namespace {
constexpr int kLandFillFromLevelNo = 9;
constexpr int kShopFromLevelNo = 5;

void Show(lm::WeakRef<lm::GameObject>& ref, bool visible) {
    if (lm::GameObject* o = ref.get()) o->SetActive(visible);
}
}  // namespace

void ShopManager::Start() {
    UpdateShop();
}

void ShopManager::UpdateShop() {
    // Without a level manager the level counts as 1, which hides the three level-gated buttons. At
    // level 6 the shop button shows while both land-fill offers stay hidden.
    const int level = LevelManager::instance ? LevelManager::instance->currentLevel().levelNo : 1;
    Show(autoFillWatch, level >= kLandFillFromLevelNo);
    Show(landFillButton, level >= kLandFillFromLevelNo);
    Show(shopButton, level >= kShopFromLevelNo);
    Show(doubleCoinButton, TutorialManager::TUTCompleted());
}

void ShopManager::Button_OpenShop() {
    if (Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance)
        gui->OpenScreenExplicitly(Pexlund::UI::ScreenName::Shop);
    UpdateShop();
}

void ShopManager::ShowInterstitialAd() {
    UpdateShop();
}

void ShopManager::Button_MoreCoins() {
    // With no provider or no game data the multiplier stays as it was and only the refresh runs.
    if (DataProvider* data = DataProvider::instance; data && data->gameData)
        data->gameData->SetPlayerCoinsMultiplier(2);
    UpdateShop();
}

}  // namespace landmark
