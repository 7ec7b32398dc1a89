/*
 * Fills, places and plays the coin label of an item. SetObjectActive ties the steps together: it
 * scales the rise to the current cell, refreshes the text, switches the object and then restarts
 * or stops both tweens.
 */
#include "game/board/CoinPopUp.h"

#include "game/board/CurrencyShortHand.h"
#include "game/board/CustomGridLayout.h"
#include "game/board/SFXManager.h"
#include "game/state/Unit.h"

namespace landmark {

void CoinPopUp::SetCoins(const Unit& u) {
    unit = &u;
    if (lm::Text* t = coinText.get())
        t->text = CurrencyShortHand::ToShortHandString(u.rewardCoins());
}

void CoinPopUp::SetPoition() {
    SetPoitionForCellWidth(CustomGridLayout::CURRENT_BOXSIZE().x);
}

void CoinPopUp::SetPoitionForCellWidth(float cellWidth) {
    lm::Tween* tween = positionTween.get();
    if (!tween) return;
    // Without a board layout (no cell size yet) the rise keeps its design size.
    const float s = cellWidth > 0 ? cellWidth / kDesignCellWidth : 1.0f;
    // Only y is scaled: a cell 100 wide gives s = 0.5, so the rise runs from (-30, -10) to (-30,
    // 30).
    tween->from = {_from.x, _from.y * s};
    tween->to = {_to.x, _to.y * s};
}

void CoinPopUp::SetObjectActive(bool val) {
    if (val) {
        SetPoition();
        if (SFXManager* sfx = SFXManager::instance) sfx->PlayCoinPopSound();
    }
    // The amount is read from the unit again at each call; without a unit the old text stays.
    if (lm::Text* t = coinText.get(); t && unit)
        t->text = CurrencyShortHand::ToShortHandString(unit->rewardCoins());
    gameObject()->SetActive(val);
    // Re-enabling restarts a rise that is still running from the previous payment.
    for (lm::Tween* tween : {alphaTween.get(), positionTween.get()}) {
        if (!tween) continue;
        if (val) {
            tween->SetEnabled(false);
            tween->ResetToBeginning();
        }
        tween->SetEnabled(val);
    }
}

void CoinPopUp::OnEnable() {
    SetPoition();
}

// Points the three references at the clone's own parts instead of those of the object it was
// copied from.
void CoinPopUp::RemapReferences(const lm::CloneMap& m) {
    m.Remap(alphaTween);
    m.Remap(positionTween);
    m.Remap(coinText);
}

}  // namespace landmark
