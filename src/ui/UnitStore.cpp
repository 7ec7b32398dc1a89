#include "ui/UnitStore.h"

#include <string>

#include "game/board/GridManager.h"
#include "game/progression/BoxManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/ShopManager.h"
#include "ui/screens/GUIManager.h"

namespace landmark {

void UnitStore::OnEnable() {
    CallOnEnable();
}

void UnitStore::OnDisable() {
    if (BoxManager::instance) BoxManager::instance->IsShopOpen = false;
}

void UnitStore::CallOnEnable() {
    using Pexlund::UI::GUIManager;
    using Pexlund::UI::ScreenName;
    if (GUIManager::Instance && GUIManager::Instance->CURRENTPANEL() &&
        GUIManager::Instance->CURRENTSCREENNAME() == ScreenName::Store && BoxManager::instance)
        BoxManager::instance->IsShopOpen = true;

    const int levelNo = LevelManager::instance ? LevelManager::instance->currentLevel().levelNo : 1;
    if (lm::GameObject* gift = giftBoxItem.get()) gift->SetActive(levelNo >= 3);
    if (lm::GameObject* booster = cash4xBooster.get()) booster->SetActive(levelNo >= 2);

    if (gameObject()->activeInHierarchy() && GridManager::instance)
        StartCoroutine(GridManager::instance->CheckForUniqueItemsWorker(kUniqueItemsCheckDelay));

    if (!DataProvider::instance) return;
    // The shop's refresh is what its ShowInterstitialAd does; no advertisement is asked here.
    if (ShopManager::instance) ShopManager::instance->UpdateShop();
    lm::Log::Debug("**** LOCKED ITEMS COUNT = " + std::to_string(rowCount));
}

}  // namespace landmark
