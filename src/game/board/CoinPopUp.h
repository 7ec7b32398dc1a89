#pragma once
// The small rising coin label over an item that has just paid. It lives on the item template's
// pop-up child; the item shows it at each payment (SetObjectActive(true)) and hides it at its
// start. The rise is scaled to the current cell height: the offsets were designed for cells
// 200 wide, and only their heights follow the cell size (the item scales the label itself
// with the cell).
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace landmark {

class Unit;

class CoinPopUp : public lm::Behaviour<CoinPopUp> {
  public:
    static constexpr float kDesignCellWidth = 200.0f;

    lm::WeakRef<lm::Tween> alphaTween;
    lm::WeakRef<lm::Tween> positionTween;
    lm::WeakRef<lm::Text> coinText;
    const Unit* unit = nullptr;  // a catalogue entry (data asset): lives as long as the game
    lm::Vec2 _from{-30, -20};    // start of the rise at design size (z is always 0)
    lm::Vec2 _to{-30, 60};       // end of the rise at design size

    void SetCoins(const Unit& unit);
    void SetPoition();
    // Same as SetPoition with an explicit cell width (the layout's box width); a width of 0 or less
    // (no layout yet) keeps the design size.
    void SetPoitionForCellWidth(float cellWidth);
    void SetObjectActive(bool val);

    void OnEnable() override;
    void RemapReferences(const lm::CloneMap& m) override;
};

}  // namespace landmark
