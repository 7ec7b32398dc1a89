/*
 * Runs one board item: its repeating payment, its looks, the press, and the drag with the merge,
 * swap or deletion it can end in. Lift claims the single drag from BoardDrag and takes the item
 * out of its slot, HoldOver and OnDrag keep targetSlot up to date, and Drop or PutBack leads to
 * OnEndDragWorker, which places the item, saves the slots and tells the grid. `draging` guards
 * these steps and is cleared together with the BoardDrag claim. A drop on the trash can keeps the
 * item lifted until ConfirmDelete or CancelDelete gives the answer.
 */
#include "game/board/DragableUnit.h"

#include <string>

#include "game/board/BoardDrag.h"
#include "game/board/Box.h"
#include "game/board/CoinPopUp.h"
#include "game/board/CustomGridLayout.h"
#include "game/board/DeleteItemManager.h"
#include "game/board/GridManager.h"
#include "game/board/ParticleManager.h"
#include "game/board/SFXManager.h"
#include "game/board/Slot.h"
#include "game/board/UnitManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/TutorialFlags.h"
#include "game/state/Unit.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "screens/GUIManager.h"
#include "screens/MessagePanel.h"
#include "screens/ScreenLookup.h"

namespace landmark {

using Pexlund::UI::GUIManager;
using Pexlund::UI::OpenScreenFor;
using Pexlund::UI::ScreenName;

namespace {

GameData* PlayerRecord() {
    return DataProvider::instance ? DataProvider::instance->gameData : nullptr;
}

void PlaySound(Sound sound) {
    if (SFXManager::SilenceOver() && SFXManager::instance) SFXManager::instance->PlaySound(sound);
}

// Falls back to the design width while no cell size is known, which makes the popup's scale factor
// exactly 1.
float CellWidth() {
    const float w = CustomGridLayout::CURRENT_BOXSIZE().x;
    return w > 0 ? w : CoinPopUp::kDesignCellWidth;
}

}  // namespace

// Depends on the order of the item's children: the picture must stay at index 1, or sprite and
// size updates miss it.
lm::Image* DragableUnit::image() const {
    lm::GameObject* o = gameObject();
    lm::GameObject* picture = o ? o->child(1) : nullptr;
    return picture ? picture->GetComponent<lm::Image>() : nullptr;
}

// Read from the parent, not stored, so it follows every PlaceIn. While the item is lifted its
// parent is no longer the slot, which is why the drag works with startSlot.
Slot* DragableUnit::currentSlot() const {
    lm::GameObject* o = gameObject();
    lm::GameObject* parent = o ? o->parent() : nullptr;
    return parent && !parent->isSceneRoot() ? parent->GetComponent<Slot>() : nullptr;
}

// A cloned item must point at its own popup, tweens and shine, not at those of the item it was
// copied from.
void DragableUnit::RemapReferences(const lm::CloneMap& m) {
    m.Remap(coinPopUp);
    m.Remap(canvasGroup);
    m.Remap(unitUpdatedTween);
    m.Remap(bumpTween);
    m.Remap(mergeShine);
}

// Fills only references that are still empty, so parts assigned beforehand are kept.
void DragableUnit::ResolveParts() {
    lm::GameObject* o = gameObject();
    if (!coinPopUp) coinPopUp = o->GetComponentInChildren<CoinPopUp>(true);
    if (!canvasGroup) canvasGroup = o->GetComponent<lm::CanvasGroup>();
    if (!mergeShine) mergeShine = o->FindChild("MergeShine");
    if (!bumpTween) bumpTween = o->GetComponent<lm::Tween>();
}

// Payments ------------------------------------------------------------------------------------

float DragableUnit::FirstPaymentDelay(float rewardTime, float sinceLoad) {
    // Later items wait a full period for their first payment. Those created soon after the load
    // get a random delay instead, so a board full of items does not pay in step.
    if (sinceLoad > kEarlyPaymentWindow) return rewardTime;
    return lm::Random::Range(kEarlyFirstPaymentMin, kEarlyFirstPaymentMax);
}

void DragableUnit::StartReward() {
    if (!unit) return;
    // The period is fixed here: a later merge changes the amount paid, not the schedule.
    const float period = unit->rewardTime;
    InvokeRepeating([this] { RewardPlayer(); },
                    FirstPaymentDelay(period, lm::Time::timeSinceLevelLoad()), period);
}

// The coins are credited during a drag too; only the bounce and the popup are left out then.
void DragableUnit::RewardPlayer() {
    if (!unit) return;
    if (GameData* data = PlayerRecord()) data->AddPlayerCoins(unit->rewardCoins());
    CoinPopUp* popUp = coinPopUp.get();
    // Fills the amount in if a payment comes before UpdateUnit has written it.
    if (popUp && popUp->coinText && popUp->coinText->text.empty()) popUp->SetCoins(*unit);
    if (draging) return;
    PlayBump();
    if (popUp) popUp->SetObjectActive(true);
}

void DragableUnit::PlayBump() {
    if (lm::Tween* bump = bumpTween.get()) {
        // Switched off, rewound and switched on again, so a bounce still running starts over from
        // its beginning.
        bump->SetEnabled(false);
        bump->ResetToBeginning();
        bump->SetEnabled(true);
    }
}

// Looks ---------------------------------------------------------------------------------------

void DragableUnit::UpdateUnit() {
    if (!unit) return;
    if (CoinPopUp* popUp = coinPopUp.get()) popUp->SetCoins(*unit);
    if (lm::Image* picture = image()) picture->sprite = unit->sprite;
    if (lm::Tween* tween = unitUpdatedTween.get()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void DragableUnit::AdjustSize() {
    // The factor is applied to coinPopupScale, the scale saved in Start, and not to the present
    // scale, so repeated calls do not add up. A cell half the design width gives half the popup
    // size.
    const float scale = CellWidth() / CoinPopUp::kDesignCellWidth;
    if (CoinPopUp* popUp = coinPopUp.get()) popUp->rect().localScale = coinPopupScale * scale;
    const lm::Vec2 box = CustomGridLayout::CURRENT_BOXSIZE();
    // A zero size means that no layout class answered; the item then keeps the size it has.
    if (box.x > 0 && box.y > 0) rect().SetSize(box);
    const lm::Vec2 element = CustomGridLayout::CURRENT_ELEMENTSIZE();
    if (lm::Image* picture = image(); picture && element.x > 0 && element.y > 0)
        picture->rect().SetSize(element);
}

void DragableUnit::ShowMergeShine() {
    lm::GameObject* shine = mergeShine.get();
    if (!shine) return;
    shine->SetActive(true);
    // Every tween of the burst starts over (a merge during the last one restarts it).
    for (const auto& c : shine->components())
        if (auto* tween = dynamic_cast<lm::Tween*>(c.get())) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
}

void DragableUnit::Start() {
    // The parts come first because UpdateUnit writes to the popup. The popup's own scale is saved
    // below before it is changed, as AdjustSize needs the unscaled value later.
    ResolveParts();
    UpdateUnit();
    if (CoinPopUp* popUp = coinPopUp.get()) {
        coinPopupScale = popUp->rect().localScale;
        popUp->rect().localScale = coinPopupScale * (CellWidth() / CoinPopUp::kDesignCellWidth);
        popUp->SetObjectActive(false);
    }
    rect().anchoredPosition = {0, 0};
}

void DragableUnit::OnDestroy() {
    // A dragged item that goes away (a scene reload, a deletion) must not hold the drag.
    if (draging || BoardDrag::Holds(gameObject())) BoardDrag::End();
}

// Press and long press -------------------------------------------------------------------------

void DragableUnit::OnPointerDown(lm::PointerEventData&) {
    GridManager* grid = GridManager::instance;
    pressedInPlace = true;
    if (grid) targetSlot = grid->GetDestination(rect().position());
    // Set on the press already, not only in Lift, because the highlighting below needs the start
    // slot before any drag begins.
    startSlot = currentSlot();
    if (grid && unit) grid->HighlightTargets(unit->id, startSlot.get());
}

void DragableUnit::OnPointerUp(lm::PointerEventData& e) {
    // A tap (no drag) answers with the same small bounce as a payment.
    if (pressedInPlace && !draging && !e.dragging) PlayBump();
    pressedInPlace = false;
    pressedInPlaceTime = 0;
    if (GridManager::instance) GridManager::instance->ResetGrid();
}

// Stops a long press that is still being counted; Update then does nothing more for this press.
void DragableUnit::HideInformation() {
    pressedInPlace = false;
    pressedInPlaceTime = 0;
}

void DragableUnit::Update() {
    // A question closed without an answer (the back key) must not leave the item in the air,
    // holding the one drag there may be: it goes back as on "no".
    if (awaitingDelete_ && !QuestionOpen()) CancelDelete();
    if (!pressedInPlace) return;
    pressedInPlaceTime += lm::Time::deltaTime();
    // The time keeps growing while the tutorial flag is unset, so an item still held when the flag
    // turns true shows its information on the next update.
    if (pressedInPlaceTime <= kLongPressSeconds || !TutorialFlags::TUT_1_COMPLETE()) return;
    if (GridManager* grid = GridManager::instance) grid->onItemInformation.Invoke(unit);
    // Ends the count, so one press shows the information only once.
    pressedInPlace = false;
    pressedInPlaceTime = 0;
}

// Drag ----------------------------------------------------------------------------------------

void DragableUnit::OnBeginDrag(lm::PointerEventData&) {
    Lift();
}

bool DragableUnit::Lift() {
    if (!unit || draging) return false;
    Slot* from = currentSlot();
    // The claim comes before any state is changed, so a refused lift has nothing to undo. The last
    // argument is the item's income per second: 10 coins every 4 seconds give 2.5.
    if (!BoardDrag::Begin(*gameObject(), from, unit->rewardCoins() / unit->rewardTime))
        return false;  // one drag at a time
    draging = true;
    startSlot = from;
    // The item would otherwise catch the pointer itself, and the trash can beneath it would get no
    // enter event.
    if (lm::CanvasGroup* group = canvasGroup.get()) group->blocksRaycasts = false;

    // Above the board: under the root of the scene tree, where it was on the screen.
    lm::GameObject* top = gameObject();
    while (top->parent() && !top->parent()->isSceneRoot()) top = top->parent();
    // Read before the new parent is set and written back after, so the item does not jump on the
    // screen.
    const lm::Vec2 world = rect().position();
    if (top != gameObject()) {
        gameObject()->SetParent(top);
        rect().SetPosition(world);
    }
    if (DeleteItemManager::Instance)
        DeleteItemManager::Instance->EnableDeleteItemButton(canvasGroup.get());
    return true;
}

void DragableUnit::HoldOver(Slot& slot) {
    if (!draging) return;
    DeleteItemManager* trash = DeleteItemManager::Instance;
    // Leaves the trash can first; with its flag still set, a following Drop would ask for deletion
    // instead of placing the item.
    if (trash && trash->isDraggedOnTrashCan) trash->ExitPointer();
    const lm::Vec2 at = slot.rect().position();
    // Lifted a little above the slot, so the slot's marker and what lies in it stay seen.
    rect().SetPosition({at.x, at.y + CustomGridLayout::CURRENT_BOXSIZE().y * kHeldLift});
    GridManager* grid = GridManager::instance;
    if (!grid) return;
    // Looks up the slot's own position, not the raised one at which the item is drawn.
    targetSlot = grid->GetDestination(at);
    if (unit) grid->HighlightTargets(unit->id, startSlot.get());
}

// Returns false when there is no visible trash can to hold over, as on levels below kFirstLevelNo.
// EnterPointer sets the same flag as a real pointer would, so Drop needs no separate case.
bool DragableUnit::HoldOverTrashCan() {
    DeleteItemManager* trash = DeleteItemManager::Instance;
    lm::GameObject* can = trash ? trash->deleteItemObject.get() : nullptr;
    if (!draging || !can || !can->activeInHierarchy()) return false;
    rect().SetPosition(can->rect().position());
    trash->EnterPointer();
    return true;
}

void DragableUnit::Drop() {
    if (!draging) return;  // an ignored second drag ends as it began: without effect
    DeleteItemManager* trash = DeleteItemManager::Instance;
    if (trash && trash->isDraggedOnTrashCan)
        AskToDelete();
    else
        OnEndDragWorker();
    // Has to follow the branch above, which reads the flag that Reset clears. While the deletion
    // question is open, the can is therefore hidden again and the item back at full alpha.
    if (trash) trash->Reset();
}

void DragableUnit::PutBack() {
    if (!draging) return;
    DeleteItemManager* trash = DeleteItemManager::Instance;
    if (trash && trash->isDraggedOnTrashCan) trash->ExitPointer();
    // Aiming at the start slot lets the worker's normal path return the item, without a move being
    // reported.
    targetSlot = startSlot;
    OnEndDragWorker();
    if (trash) trash->Reset();
}

void DragableUnit::OnDrag(lm::PointerEventData& e) {
    pressedInPlace = false;
    pressedInPlaceTime = 0;
    if (!draging) return;
    const lm::Viewport& view = lm::Engine::Get().viewport();
    const lm::Vec2 px = view.WorldToScreen(e.position);  // window pixels, y down
    // Turns y around to count from the bottom: in a view 800 high, a pointer at 300 from the top
    // is stored as 500.
    mousePos = {px.x, static_cast<float>(view.height()) - px.y, 100};
    // Held below the finger so it stays visible.
    rect().SetPosition(view.ScreenToWorld({px.x, px.y + kHoldBelowPointerPixels}));
    GridManager* grid = GridManager::instance;
    if (!grid) return;
    // The slot is chosen by the pointer's position, not by the item, which is drawn lower.
    targetSlot = grid->GetDestination(e.position);
    if (unit) grid->HighlightTargets(unit->id, startSlot.get());
}

void DragableUnit::OnEndDrag(lm::PointerEventData&) {
    Drop();
}

void DragableUnit::PlaceIn(Slot* slot, lm::Vec2 anchored) {
    if (!slot) return;
    // The parent is set first, because the anchored position is relative to it.
    gameObject()->SetParent(slot->gameObject());
    rect().anchoredPosition = anchored;
}

void DragableUnit::OnEndDragWorker() {
    if (!draging) return;
    Slot* S = startSlot.get();
    Slot* T = targetSlot.get();
    if (!T) T = S;  // no open slot to land on: back where it came from
    if (!T) {
        // Neither slot exists any more (never in play): the item cannot be placed.
        lm::Log::Error("A dragged item has neither a target nor a start slot; it is removed");
        draging = false;
        BoardDrag::End();
        gameObject()->scene()->Destroy(gameObject());
        return;
    }

    // What the board tells of the drop once the item is in its place.
    enum class Outcome { Merge, Move, Swap, None } outcome = Outcome::None;
    switch (T->type()) {
        case SlotType::Unit: {
            // Relies on a slot of type Unit holding an item.
            DragableUnit* other = T->item()->GetComponent<DragableUnit>();
            // Index of the highest level: with 30 units it is 29, and two items of level 29 swap
            // instead of merging. Without a UnitManager it is 0, so no two items merge.
            const int last = UnitManager::instance
                                 ? static_cast<int>(UnitManager::instance->units.size()) - 1
                                 : 0;
            if (other && other->unit && unit && other->unit->id == unit->id && unit->id < last) {
                Merge(T);
                outcome = Outcome::Merge;
            } else {
                if (other && S) {
                    // The other item leaves T before the dragged one enters it, so the slot does
                    // not hold two.
                    other->PlaceIn(S, {0, 0});
                    outcome = Outcome::Swap;
                }
                PlaceIn(T, {0, 0});
            }
            break;
        }
        case SlotType::Box: {
            lm::GameObject* crate = T->item();
            if (S) {
                crate->SetParent(S->gameObject());
                // A crate sits at its own height in the cell, so it cannot take the (0, 0) used
                // for items.
                crate->rect().anchoredPosition = CustomGridLayout::CrateAnchoredPosition();
                outcome = Outcome::Swap;
            }
            PlaceIn(T, {0, 0});
            break;
        }
        case SlotType::Empty:
            PlaceIn(T, {0, 0});
            if (T != S) outcome = Outcome::Move;  // else put back where it was lifted
            break;
    }

    AdjustSize();  // the board may have a new layout since the lift
    if (Slot* current = currentSlot()) current->SaveData();
    // The drag is closed before the grid events below, so their listeners find no drag in
    // progress. The events sent from within Merge come earlier, while `draging` is still set.
    draging = false;
    if (lm::CanvasGroup* group = canvasGroup.get()) group->blocksRaycasts = true;
    BoardDrag::End();
    if (GridManager* grid = GridManager::instance) {
        if (S) {
            if (outcome == Outcome::Move) grid->onItemDropped.Invoke(*S, *T);
            if (outcome == Outcome::Swap) grid->onItemsSwapped.Invoke(*S, *T);
            // A swap fills S again, so only a merge or a move frees it.
            if (outcome == Outcome::Merge || outcome == Outcome::Move) grid->onSlotFreed.Invoke(*S);
        }
        grid->onFreeSlotsChanged.Invoke();
        grid->ResetGrid();
    }
    T->SaveData();
    // The start slot changed as well: it was emptied or received what lay in T.
    if (S) S->SaveData();
}

// Merge ---------------------------------------------------------------------------------------

void DragableUnit::Merge(Slot* T) {
    // The dragged item survives and rises one level; the one lying in T is destroyed. The caller
    // has checked that both have the same unit id and that a higher level exists.
    PlaySound(Sound::Merge);
    GridManager* grid = GridManager::instance;
    // Sent before anything is destroyed, so listeners can still find the other item in T.
    if (Slot* S = startSlot.get(); grid && S) grid->onItemsMerged.Invoke(*S, *T);

    // Must be looked up before PlaceIn puts the dragged item into the same slot.
    if (lm::GameObject* mergedInto = T->item()) mergedInto->scene()->Destroy(mergedInto);
    PlaceIn(T, {0, 0});

    // Kept from before TakeUnit, so the next level and the particles are both worked out from the
    // old id: merging two of id 3 uses 4 for each.
    const int o = unit->id;
    if (grid) grid->onMerge.Invoke();

    Unit* next = UnitManager::instance ? UnitManager::instance->UnitAt(o + 1) : nullptr;
    if (!next) return;  // guarded by the caller: the highest level never merges
    TakeUnit(next);
    if (grid) grid->onMerged.Invoke(*unit);

    if (ParticleManager::instance)
        ParticleManager::instance->LevelIncShowParticle(rect().position(), o + 1);

    // True the first time a level is reached. Setting the status to unlocked sends later merges to
    // this level into the other branch, so a merge reports either an unlock or a merge without
    // one.
    if (unit->status() == UnitStatus::locked) {
        PlaySound(Sound::NewItem);
        if (GameData* data = PlayerRecord()) data->SetHighestUnitUnlocked(unit->id);
        unit->SetStatus(UnitStatus::unlocked);
        if (grid) grid->onUnlock.Invoke(*unit);
    } else if (grid) {
        grid->onMergeWithoutUnlock.Invoke();
    }

    // PlaceIn has made T the parent, so this is T's record, which now takes the raised unit.
    if (Slot* current = currentSlot(); current && current->slotData) {
        current->slotData->SetUnit(unit);
        current->slotData->SetType(SlotType::Unit);
    }
    ShowMergeShine();
    UpdateUnit();
}

// Deletion ------------------------------------------------------------------------------------

void DragableUnit::AskToDelete() {
    Slot* S = startSlot.get();
    // The number is kept because the answer comes later, when the item is still outside its slot.
    // The -1 for a missing slot is turned down in ConfirmDelete.
    startSlotNumber_ = S ? Slot::NumberFromName(S->gameObject()->name) : -1;
    auto* panel = OpenScreenFor<Pexlund::UI::MessagePanel>(ScreenName::MessagePanel);
    if (!panel) {
        lm::Log::Warning(
            "The deletion question cannot be asked (no message panel); the item goes back");
        CancelDelete();
        return;
    }
    awaitingDelete_ = true;
    // Remembered so that QuestionOpen can tell when this very panel is closed without an answer.
    questionPanel_ = GUIManager::Instance ? GUIManager::Instance->CURRENTPANEL() : nullptr;
    // The item may be destroyed while the question is open. The weak reference is then empty, and
    // either answer only closes the panel.
    lm::WeakRef<DragableUnit> self = this;
    panel->ShowMessage(
        "DELETE MONUMENT?", "DO YOU WANT TO DELETE THIS MONUMENT?", "YES",
        [self] {
            if (DragableUnit* item = self.get())
                item->ConfirmDelete();
            else if (GUIManager::Instance)
                GUIManager::Instance->Back();
        },
        [self] {
            if (DragableUnit* item = self.get())
                item->CancelDelete();
            else if (GUIManager::Instance)
                GUIManager::Instance->Back();
        },
        false);
}

bool DragableUnit::QuestionOpen() const {
    const lm::GameObject* panel = questionPanel_.get();
    const GUIManager* gui = GUIManager::Instance;
    if (!panel || !gui) return false;
    // Searches the whole list of open panels and not just the current one, so a panel opened on
    // top of the question does not count as closing it.
    for (const auto& open : gui->navPanel)
        if (open.get() == panel) return true;
    return false;
}

void DragableUnit::ConfirmDelete() {
    if (!draging) return;  // answered twice
    // Cleared before the panel closes; otherwise Update could take the closed panel for an
    // unanswered question and cancel.
    awaitingDelete_ = false;
    if (GUIManager::Instance) GUIManager::Instance->Back();
    const int n = startSlotNumber_;
    GridManager* grid = GridManager::instance;
    // Slot numbers run from 1 to kBoardSlots, so 0 and the -1 from AskToDelete are both refused.
    if (n < 1 || n > GridManager::kBoardSlots || !grid) {
        lm::Log::Error("The item to delete has no valid slot number; it is put back instead");
        targetSlot = startSlot;
        OnEndDragWorker();
        return;
    }
    // The item returns to its start slot first, because the deletion below works by slot number.
    // The drag is also over by then, so OnDestroy finds nothing left to release.
    PlaceIn(startSlot.get(), {0, 0});
    draging = false;
    BoardDrag::End();
    grid->ResetGrid();
    grid->DeleteItemFromGrid(n);
}

void DragableUnit::CancelDelete() {
    if (!draging) return;
    awaitingDelete_ = false;
    // Goes back only while the message panel is the current screen. When Update calls this after
    // the question was closed by other means, another Back would close the wrong screen.
    if (GUIManager::Instance &&
        GUIManager::Instance->CURRENTSCREENNAME() == ScreenName::MessagePanel)
        GUIManager::Instance->Back();
    // As in PutBack, the worker then returns the item to the slot it was lifted from and releases
    // the drag.
    targetSlot = startSlot;
    OnEndDragWorker();
}

}  // namespace landmark
