#pragma once
// One item on the board: it pays its coins on its own schedule, opens the item's information on
// a long press, and carries the whole drag: lifting the item out of its slot, following the
// finger, marking where it would land, and on release moving, swapping, merging or (over the
// trash can) asking to delete it.
//
// One drag at a time (BoardDrag): a drag that starts while another is in progress is ignored.
// While dragged, the item sits under its canvas (above the board), its start slot is held away
// and its rate is counted by the drag. A dropped item takes its slot's current size (the board
// may have changed its layout while the item was held). References to other objects are
// handles, checked after every resume and every answer of the deletion question.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PointerEvents.h"

namespace lm {
class CanvasGroup;
class GameObject;
class Image;
class Tween;
}  // namespace lm

namespace landmark {

class CoinPopUp;
class Slot;
class Unit;

class DragableUnit : public lm::Behaviour<DragableUnit>,
                     public lm::IPointerDownHandler,
                     public lm::IPointerUpHandler,
                     public lm::IBeginDragHandler,
                     public lm::IDragHandler,
                     public lm::IEndDragHandler {
  public:
    struct Vec3 {
        float x = 0, y = 0, z = 0;
    };

    static constexpr float kLongPressSeconds = 0.35f;
    static constexpr float kHoldBelowPointerPixels = 80;
    static constexpr float kHeldLift = 0.3f;  // of a cell: how far a key-held item floats up
    static constexpr float kEarlyPaymentWindow = 5;  // seconds after the scene load
    static constexpr float kEarlyFirstPaymentMin = 0.5f;
    static constexpr float kEarlyFirstPaymentMax = 2.3f;

    lm::WeakRef<CoinPopUp> coinPopUp;
    lm::WeakRef<lm::CanvasGroup> canvasGroup;
    lm::WeakRef<Slot> startSlot;
    lm::WeakRef<Slot> targetSlot;
    Unit* unit = nullptr;  // a catalogue entry (data asset, outlives the scene); set by TakeUnit
    // Gives the item another catalogue entry. The count moves with every such change, so a
    // reader may remember what the board's items were together with it (GridManager).
    void TakeUnit(Unit* next) {
        unit = next;
        ++unitRevision_;
    }
    static uint64_t UnitRevision() { return unitRevision_; }
    lm::WeakRef<lm::Tween> unitUpdatedTween;
    bool draging = false;
    Vec3 mousePos;
    bool pressedInPlace = false;
    float pressedInPlaceTime = 0;
    lm::Vec2 coinPopupScale{1, 1};

    // Template wiring (configured on the item template, remapped in copies).
    lm::WeakRef<lm::Tween> bumpTween;        // the scale tween on the item itself
    lm::WeakRef<lm::GameObject> mergeShine;  // the "MergeShine" child

    // The picture on child 1; the slot enclosing the item (none while lifted).
    lm::Image* image() const;
    Slot* currentSlot() const;

    // The drag's steps, one code for the finger and the keys. Lift takes the item out of its
    // slot (false, changing nothing, while another drag is in progress); HoldOver floats it
    // above a slot, which is marked as where it would land (the keys' way of moving it);
    // HoldOverTrashCan puts it over the trash can (false while the trash can is not shown:
    // before level 2); Drop releases it where it is held, exactly as the end of a drag does
    // (merge, move, swap, or the deletion question over the trash can); PutBack returns it to
    // the slot it was lifted from.
    bool Lift();
    void HoldOver(Slot& slot);
    bool HoldOverTrashCan();
    void Drop();
    void PutBack();

    void HideInformation();
    void RewardPlayer();
    void StartReward();
    void UpdateUnit();
    void AdjustSize();
    void OnEndDragWorker();

    // Deletion through the trash can (answers of the question).
    void ConfirmDelete();
    void CancelDelete();

    void OnPointerDown(lm::PointerEventData& e) override;
    void OnPointerUp(lm::PointerEventData& e) override;
    void OnBeginDrag(lm::PointerEventData& e) override;
    void OnDrag(lm::PointerEventData& e) override;
    void OnEndDrag(lm::PointerEventData& e) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const lm::CloneMap& m) override;

    // The first payment's delay of an item created `sinceLoad` seconds after the scene load.
    static float FirstPaymentDelay(float rewardTime, float sinceLoad);

  private:
    static inline thread_local uint64_t unitRevision_ = 0;  // per thread, like the scene's objects
    void Merge(Slot* target);
    void AskToDelete();
    void PlaceIn(Slot* slot, lm::Vec2 anchored);
    void ShowMergeShine();
    void PlayBump();
    // Finds the template's parts that are not wired (the pop-up is added by another builder).
    void ResolveParts();
    friend class UnitManager;

    // True while the deletion question is open.
    bool QuestionOpen() const;

    int startSlotNumber_ = -1;  // slot number of the start slot while the deletion is asked
    bool awaitingDelete_ = false;
    lm::WeakRef<lm::GameObject> questionPanel_;  // the screen that asks
};

}  // namespace landmark
