#pragma once
// The shop's offer buttons on the main screen: which of them the player sees follows the player's
// level and the tutorials. No state of its own; every refresh derives the visibility again.
//   level >= 9: land-fill button and the video land-fill offer; level >= 5: the shop button;
//   both tutorials complete: the double-coins offer.
// Absent buttons are skipped. The refresh runs when the shop screen is shown, when the item
// store refreshes and when the player's level changes.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace landmark {

class ShopManager : public lm::SharedInstance<ShopManager> {
  public:
    static constexpr lm::Shared<ShopManager> instance{"ShopManager"};

    lm::WeakRef<lm::GameObject> shopButton;
    lm::WeakRef<lm::GameObject> landFillButton;
    lm::WeakRef<lm::GameObject> autoFillWatch;
    lm::WeakRef<lm::GameObject> doubleCoinButton;

    void UpdateShop();
    // The shop button: opens the Shop screen, then refreshes.
    void Button_OpenShop();
    // Called by the item store's refresh: refreshes the shop (no advertisement is asked here).
    void ShowInterstitialAd();
    // Sets the player's coin multiplier to 2, then refreshes.
    void Button_MoreCoins();

    void Start() override;
};

}  // namespace landmark
