#pragma once
// The shop's offer buttons on the main screen: which of them the player sees follows the player's
// level and the tutorials. No state of its own; every refresh derives the visibility again.
//   level >= 9: land-fill button and the video land-fill offer; level >= 5: the shop button;
//   both tutorials complete: the double-coins offer.
// Absent buttons are skipped.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace landmark {

class ShopManager : public lm::SharedInstance<ShopManager> {
  public:
    static inline ShopManager*& instance = shared_;

    lm::WeakRef<lm::GameObject> shopButton;
    lm::WeakRef<lm::GameObject> landFillButton;
    lm::WeakRef<lm::GameObject> autoFillWatch;
    lm::WeakRef<lm::GameObject> doubleCoinButton;

    void UpdateShop();

    void Start() override;
};

}  // namespace landmark
