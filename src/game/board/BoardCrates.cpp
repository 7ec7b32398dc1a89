#include "game/board/BoardCrates.h"

#include <string>

#include "game/board/Box.h"
#include "game/board/CustomGridLayout.h"
#include "game/board/Slot.h"
#include "game/state/SlotData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace landmark {

namespace {
// The drop animation of a crate object: its position tween.
lm::Tween* DropTween(lm::GameObject* crate) {
    for (const auto& c : crate->components())
        if (auto* t = dynamic_cast<lm::Tween*>(c.get()); t && t->kind == lm::Tween::Kind::Position)
            return t;
    return nullptr;
}
}  // namespace

Box* BoardCrates::NormalTemplate(int level) const {
    if (boxes.empty()) return nullptr;
    if (level < 0 || level >= static_cast<int>(boxes.size())) {
        // A stored level outside the templates (a damaged record): the nearest template serves.
        lm::Log::Warning("BoxManager: no crate template for level " + std::to_string(level) +
                         "; using the nearest one");
        level = level < 0 ? 0 : static_cast<int>(boxes.size()) - 1;
    }
    return boxes[static_cast<size_t>(level)].get();
}

Box* BoardCrates::PlaceBox(Box* templ, Slot* slot, const std::function<void(Box&)>& setup) {
    if (!templ || !slot) {
        lm::Log::Error(templ ? "BoxManager: no slot to place a crate on"
                             : "BoxManager: a crate template is missing; no crate placed");
        return nullptr;
    }
    // 1. The drop ends at the crate height of the current cells; the copy inherits it.
    const lm::Vec2 rest = CustomGridLayout::CrateAnchoredPosition();
    lm::GameObject* templObject = templ->gameObject();
    if (lm::Tween* drop = DropTween(templObject)) {
        drop->to = rest;
        drop->from = {rest.x, rest.y + kDropDistance};
    }
    // 2.-4. Copy, set up, into the slot.
    lm::GameObject* copy = gameObject()->scene()->Instantiate(*templObject, slot->gameObject());
    Box* box = copy->GetComponent<Box>();
    lm::RectTransform& r = copy->rect();
    r.SetAnchor({0.5f, 0.5f});
    r.pivot = {0.5f, 0.5f};
    r.localScale = {1, 1};
    r.sizeDelta = CustomGridLayout::CURRENT_BOXSIZE();
    lm::Tween* drop = DropTween(copy);
    r.anchoredPosition = drop ? drop->from : rest;
    copy->SetActive(true);
    if (box && setup) setup(*box);
    // 5.-6. Record it and tell the spawner.
    slot->SaveData();
    if (box) onBoxPlaced.Invoke(*box);
    return box;
}

Box* BoardCrates::PlaceUnitBox(Slot* slot, Unit* unit, bool freeFromVideo) {
    Box* templ = freeFromVideo ? freeVideoBox.get() : NormalTemplate(0);
    const BoxType kind = freeFromVideo ? BoxType::FreeVideo : BoxType::UnitSpawner;
    return PlaceBox(templ, slot, [unit, kind](Box& b) {
        b.boxType = kind;
        b.SetUnit(unit);
    });
}

void BoardCrates::SpawnBox(Slot* slot, BoxType type) {
    if (!slot || !slot->slotData) {
        lm::Log::Error("BoxManager: a crate was to be restored on a slot without a record");
        return;
    }
    SlotData& record = *slot->slotData;
    switch (type) {
        case BoxType::Normal:
            PlaceBox(NormalTemplate(record.boxLevel()), slot);
            return;
        case BoxType::Mystry:
            PlaceBox(mystryBox.get(), slot);
            return;
        case BoxType::Gift:
            PlaceBox(giftBox.get(), slot);
            return;
        default:
            break;
    }
    // Item crates carry the item of the slot record.
    Unit* unit = record.unit();
    if (!unit) {
        // Nothing to open into: keep the slot useful with a crate of its stored level.
        lm::Log::Warning("BoxManager: the item crate of slot '" + slot->gameObject()->name +
                         "' has no item in its record; restored as a normal crate");
        PlaceBox(NormalTemplate(record.boxLevel()), slot);
        return;
    }
    PlaceUnitBox(slot, unit, type == BoxType::FreeVideo);
}

}  // namespace landmark
