#pragma once
// A crate standing on a board slot. It wobbles every 2.5 s; a tap opens it by its kind: a normal
// crate turns into the item of its level, an item crate into the item it carries, a mystery or
// gift crate opens the MystryGiftBox screen and asks for the item dialog there (an event of
// BoardCrates), which may offer to upgrade the item against a rewarded video, at most four times
// per opening.
//
// Nothing of an opening is saved: until the item is taken the crate stays in its slot and the
// slot record still says it is a crate of its kind. The dialog's actions hold the crate by a weak
// handle, so a crate destroyed meanwhile only closes the dialog.
#include "game/state/BoxType.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace landmark {

class Slot;
class Unit;

class Box : public lm::Behaviour<Box> {
  public:
    static constexpr const char* kWobbleState = "Animation_BoxRotation";
    static constexpr float kWobblePeriod = 2.5f;
    static constexpr int kMaxDialogShows = 4;  // a show after the fourth upgrade gives MaxItemID

    BoxType boxType = BoxType::Normal;
    int boxlevel = 0;
    lm::WeakRef<lm::Animator> animator;
    Unit* _unit = nullptr;  // item crates: the catalogue entry it yields (catalogue-owned)
    int mystryBoxDLGCount = 0;
    int giftBoxDLGCount = 0;

    Unit* unit() const { return _unit; }
    // Also writes the slot record's unit when the crate sits in a slot.
    void SetUnit(Unit* value);
    Slot* slot() const;
    // highestUnitUnlocked - 4: items below it are worth upgrading.
    int HighestItemInStore() const;

    void BoxClick_Button();
    // Takes the board's current cell size and crate height.
    void AdjustSize();
    void ShowGiftBox(int id);
    void ShowMystryBox(int id);

    void Awake() override;
    void OnEnable() override;

  private:
    lm::Routine Wobble();
    void ShowDialog(int id, bool mystery);
    void TakeItem(int id);
    void WatchVideo(int id, bool mystery);
    int DrawSurpriseItem(int from, int toExcluded) const;
    void OpenEffect() const;
};

}  // namespace landmark
