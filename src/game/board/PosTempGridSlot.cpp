/*
 * Lays a hint over a board slot and passes its tap on to the crate inside. OnEnable puts a crate
 * in the slot if it is empty and hides it, Update keeps the hint on the slot in place and size,
 * and OnClick shows the crate again and opens it.
 */
#include "game/board/PosTempGridSlot.h"

#include "game/board/BoardCrates.h"
#include "game/board/Box.h"
#include "game/board/CustomGridLayout.h"
#include "game/board/Slot.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace landmark {

namespace {

// Null for a missing slot, an empty one, or content that is not a crate.
Box* CrateIn(Slot* slot) {
    lm::GameObject* content = slot ? slot->item() : nullptr;
    return content ? content->GetComponent<Box>() : nullptr;
}

// Adds the group when the object has none, so alpha can be set on any crate.
lm::CanvasGroup* GroupOf(lm::GameObject* o) {
    if (!o) return nullptr;
    if (auto* g = o->GetComponent<lm::CanvasGroup>()) return g;
    return o->AddComponent<lm::CanvasGroup>();
}

}  // namespace

void PosTempGridSlot::Awake() {
    // Wired here, not in the scene builder, so a copy of the hint calls its own OnClick.
    if (auto* button = gameObject()->GetComponentInChildren<lm::Button>(true))
        button->onClick.AddListener([this] { OnClick(); });
}

void PosTempGridSlot::OnEnable() {
    lm::GameObject* target = targetSlot.get();
    if (!target) {
        lm::Log::Warning("Tutorial_HintSlot has no target slot");
        return;
    }
    rect().SetPosition(target->rect().position());
    // With handsOnly the hint is only placed: no crate is spawned or hidden.
    if (handsOnly) return;
    Slot* slot = target->GetComponent<Slot>();
    if (slot && BoardCrates::instance && !slot->item())
        BoardCrates::instance->SpawnBox(slot, BoxType::Normal);
    // Looked up again, so a crate that was already there is hidden just like a new one.
    if (Box* crate = CrateIn(slot))
        if (lm::CanvasGroup* group = GroupOf(crate->gameObject())) group->alpha = 0;
    if (lm::GameObject* first = gameObject()->child(0))
        first->rect().anchoredPosition = CustomGridLayout::CrateAnchoredPosition();
}

void PosTempGridSlot::Update() {
    lm::GameObject* target = targetSlot.get();
    if (!target) return;
    rect().SetPosition(target->rect().position());
    // As large as the slot on screen (a tablet's board is drawn larger than it was laid out).
    const float own = rect().size().x, wanted = target->rect().worldRect().width;
    const lm::GameObject* parent = gameObject()->parent();
    const float parentWidth = parent ? parent->rect().size().x : 0;
    const float parentScale = parentWidth > 0 ? parent->rect().worldRect().width / parentWidth : 1;
    if (own > 0 && wanted > 0 && parentScale > 0) {
        // The parent's scale is divided out because localScale multiplies it: a hint 100 wide over
        // a slot drawn 150 wide, in a parent drawn at 1.5, gets 150 / 100 / 1.5 = 1.
        const float s = wanted / own / parentScale;
        if (rect().localScale.x != s) rect().localScale = {s, s};
    }
}

void PosTempGridSlot::OnClick() {
    lm::GameObject* target = targetSlot.get();
    Slot* slot = target ? target->GetComponent<Slot>() : nullptr;
    if (Box* crate = CrateIn(slot)) {
        // Made visible first, so the opening is seen.
        if (lm::CanvasGroup* group = GroupOf(crate->gameObject())) group->alpha = 1;
        crate->BoxClick_Button();
    }
    // Raised even when the slot holds no crate, so the tutorial step is not held up.
    onTapped.Invoke();
}

}  // namespace landmark
