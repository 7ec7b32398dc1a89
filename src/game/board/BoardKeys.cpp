/*
 * Turns focus actions on a slot into the steps of a finger drag: lift, hold over, drop or put
 * back. The handle held_ remembers the item lifted by keys, and the item's own draging flag tells
 * whether that drag still runs, so holding() asks both. The handle is emptied before Drop or
 * PutBack is called, and Update empties it when the drag ended some other way, so a finished drag
 * is not acted on twice.
 */
#include "game/board/BoardKeys.h"

#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/board/SlotFocus.h"
#include "game/state/TutorialFlags.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "screens/FocusNavigator.h"

namespace landmark {

using Pexlund::UI::FocusAction;

bool BoardKeys::holding() const {
    const DragableUnit* item = held_.get();
    return item && item->draging;
}

bool BoardKeys::Act(Slot& slot, FocusAction action) {
    switch (action) {
        case FocusAction::Activate:
            return Activate(slot);
        case FocusAction::Delete:
            return OfferTrashCan(slot);
        case FocusAction::Info:
            return ShowInformation(slot);
        case FocusAction::Back:
            // False tells the caller that Back had nothing to put back here.
            if (!holding()) return false;
            PutBack();
            return true;
        default:
            return false;
    }
}

bool BoardKeys::Activate(Slot& slot) {
    if (DragableUnit* item = held_.get(); item && item->draging) {
        // Moved over this slot first, so the drop lands where Activate was pressed even if
        // FocusedOn did not run for it.
        item->HoldOver(slot);
        held_ = nullptr;
        item->Drop();
        return true;
    }
    held_ = nullptr;
    lm::GameObject* content = slot.item();
    if (!content) return false;
    if (auto* item = content->GetComponent<DragableUnit>()) {
        if (!item->Lift()) return false;  // a finger holds another item
        held_ = item;
        item->HoldOver(slot);
        return true;
    }
    // A crate: tapped as a finger would tap it.
    if (auto* button = content->GetComponent<lm::Button>()) {
        button->Press();
        return true;
    }
    return false;
}

bool BoardKeys::OfferTrashCan(Slot& slot) {
    bool liftedNow = false;
    // An item already in hand goes to the trash can whatever slot has the focus; otherwise the
    // focused slot's item is lifted first.
    if (!holding()) {
        lm::GameObject* content = slot.item();
        auto* item = content ? content->GetComponent<DragableUnit>() : nullptr;
        if (!item || !item->Lift()) return false;
        held_ = item;
        liftedNow = true;
    }
    DragableUnit* item = held_.get();
    if (!item->HoldOverTrashCan()) {
        // No trash can yet (level 1): nothing is deleted, and an item lifted for it goes back.
        if (liftedNow) PutBack();
        return false;
    }
    held_ = nullptr;
    item->Drop();  // over the trash can: the deletion question
    return true;
}

bool BoardKeys::ShowInformation(Slot& slot) {
    if (holding() || !TutorialFlags::TUT_1_COMPLETE()) return false;
    lm::GameObject* content = slot.item();
    auto* item = content ? content->GetComponent<DragableUnit>() : nullptr;
    GridManager* grid = GridManager::instance;
    if (!item || !item->unit || !grid) return false;
    grid->onItemInformation.Invoke(item->unit);
    return true;
}

void BoardKeys::FocusedOn(Slot& slot) {
    if (DragableUnit* item = held_.get(); item && item->draging) item->HoldOver(slot);
}

void BoardKeys::PutBack() {
    DragableUnit* item = held_.get();
    held_ = nullptr;
    if (item) item->PutBack();
}

void BoardKeys::Update() {
    if (!held_) return;
    DragableUnit* item = held_.get();
    if (!item || !item->draging) {
        held_ = nullptr;
        return;
    }
    // The focus left the board (Tab to a control, a screen opened): the item goes back.
    const Pexlund::UI::FocusNavigator* nav = navigator.get();
    // A missing navigator or an empty focus counts as having left the board, so a lifted item
    // stays up past the next Update only while a slot is focused.
    const lm::GameObject* focus = nav ? nav->focused() : nullptr;
    if (!focus || !focus->GetComponent<SlotFocus>()) PutBack();
}

// Update no longer watches the focus once disabled, so a held item has to go back now.
void BoardKeys::OnDisable() {
    PutBack();
}

}  // namespace landmark
