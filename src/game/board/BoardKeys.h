#pragma once
// Playing the board by keys and game pad, through the drag's own steps (DragableUnit): Activate
// on a crate opens it; on an item it picks the item up, and a second Activate over another slot
// drops it there (a merge, a move or a swap, exactly as a drag released there); the focus moves
// the held item along. Delete offers the trash can (from level 2 on, as a drag does): the item
// goes over it and is dropped there, which asks whether to delete it. Back puts a held item
// back; the focus leaving the board does too (no item is left in the air). Info shows the
// item's information (the long press), once the first tutorial is over.
#include "platform/Component.h"
#include "platform/Object.h"
#include "screens/FocusAction.h"

namespace Pexlund::UI {
class FocusNavigator;
}

namespace landmark {

class DragableUnit;
class Slot;

class BoardKeys : public lm::Behaviour<BoardKeys> {
  public:
    lm::WeakRef<Pexlund::UI::FocusNavigator> navigator;

    // The action on a focused slot; false when it does nothing there.
    bool Act(Slot& slot, Pexlund::UI::FocusAction action);
    // The focus came to a slot: a held item follows it.
    void FocusedOn(Slot& slot);
    bool holding() const;
    DragableUnit* held() const { return held_.get(); }

    void Update() override;
    void OnDisable() override;

  private:
    bool Activate(Slot& slot);
    bool OfferTrashCan(Slot& slot);
    bool ShowInformation(Slot& slot);
    void PutBack();
    lm::WeakRef<DragableUnit> held_;
};

}  // namespace landmark
