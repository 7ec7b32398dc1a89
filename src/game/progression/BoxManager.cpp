/*
 * Drops crates onto free board slots, by a countdown or on request, and puts back the crates that
 * slot records describe. Update lowers remainingTime and calls CreateBox at zero; the various
 * creators meet in PlaceBox, which copies a template into the slot, saves the slot and calls
 * FreeSlotCheck. FreeSlotCheck owns startTimer: it lets the countdown run while a slot is free and
 * stops and refills it when the board is full.
 */
#include "game/progression/BoxManager.h"

#include <cmath>
#include <cstdio>

#include "game/board/CustomGridLayout.h"
#include "game/board/GridManager.h"
#include "game/board/SFXManager.h"
#include "game/board/Slot.h"
#include "game/progression/AchievementsManager.h"
#include "game/progression/Box.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/TutorialFlags.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace landmark {

namespace {
// How far above its resting height a new crate starts its fall.
constexpr float kDropDistance = 240.0f;

GameData* Game() {
    DataProvider* dp = DataProvider::instance;
    return dp ? dp->gameData : nullptr;
}

// The drop animation of a crate object: its position tween.
lm::Tween* DropTween(lm::GameObject* crate) {
    // The first position tween found is taken as the drop; tweens of other kinds on the crate are
    // passed over.
    for (const auto& c : crate->components())
        if (auto* t = dynamic_cast<lm::Tween*>(c.get()); t && t->kind == lm::Tween::Kind::Position)
            return t;
    return nullptr;
}
}  // namespace

void BoxManager::Start() {
    UpdateBoxSprite();
    remainingTime = boxSpawnInterval();
    // The board is rebuilt from the slot records in the meantime.
    Invoke([this] { FreeSlotCheck(); }, 0.5f);
}

// The last matching row wins, so the table has to be in rising order of fromLevelNo. With rows 3:
// 0.1 and 6: 0.2, level 5 gives 0.1, level 8 gives 0.2, and level 2 gives 0.
float BoxManager::MystryChanceFor(int levelNo) const {
    float chance = 0;
    for (const MystryChance& row : mystryChanceTable)
        if (levelNo >= row.fromLevelNo) chance = row.probability;
    return chance;
}

float BoxManager::probabilityOFMystryBox() {
    const int levelNo = LevelManager::instance ? LevelManager::instance->currentLevel().levelNo : 1;
    _probabilityOFMystryBox = MystryChanceFor(levelNo);
    return _probabilityOFMystryBox;
}

bool BoxManager::CanUpgradeBox() const {
    GameData* g = Game();
    // The size is made signed before 1 is taken off, so an empty template list gives -1 and not a
    // huge number. With five templates, level 3 can still be raised and level 4 cannot.
    return g && g->currentBoxLevel() < static_cast<int>(boxes.size()) - 1;
}

int BoxManager::CrateLevel() const {
    GameData* g = Game();
    return g ? g->currentBoxLevel() : 0;
}

Box* BoxManager::NormalTemplate(int level) const {
    if (boxes.empty()) return nullptr;
    if (level < 0 || level >= static_cast<int>(boxes.size())) {
        // A stored level outside the templates (a damaged record): the nearest template serves.
        lm::Log::Warning("BoxManager: no crate template for level " + std::to_string(level) +
                         "; using the nearest one");
        // With four templates, level -2 becomes 0 and level 9 becomes 3.
        level = level < 0 ? 0 : static_cast<int>(boxes.size()) - 1;
    }
    return boxes[static_cast<size_t>(level)].get();
}

void BoxManager::LogBoxDropped(const std::string& type) const {
    onBoxDropped.Invoke(type);
}

// Puts a copy of the template on the slot and returns it, or nullptr when nothing could be placed.
// The setup runs once the copy hangs in the slot, because SetUnit finds the slot record through
// the parent, and before SaveData, so that the saved record sees the final kind and unit.
template <class Setup>
Box* BoxManager::PlaceBox(Box* templ, Slot* slot, Setup&& setup) {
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
    // The copy begins at the top of its fall, so it does not appear at its resting height before
    // the tween moves it.
    r.anchoredPosition = drop ? drop->from : rest;
    copy->SetActive(true);
    if (box) setup(*box);
    // 5.-6. Record it and re-check the countdown.
    slot->SaveData();
    FreeSlotCheck();
    return box;
}

// The draw is a mystery crate when it falls below the chance: with 0.05, a draw of 0.03 is one and
// 0.4 is not. A chance of 0 never gives one, since the comparison is strict. The drop is announced
// only when a crate was really placed.
void BoxManager::SpawnBox(Slot* slot) {
    const float r = lm::Random::Range(0.0f, 1.0f);
    currentProbVal = r;
    if (r < probabilityOFMystryBox()) {
        if (PlaceBox(mystryBox.get(), slot, [](Box&) {})) LogBoxDropped("MysteryBox");
        return;
    }
    const int level = CrateLevel();
    if (PlaceBox(NormalTemplate(level), slot, [](Box&) {}))
        LogBoxDropped("NormalBox" + std::to_string(level));
}

// Rebuilds a crate from its slot record. It announces no drop, since the crate is not new, and
// takes the level from the record, so a crate keeps its level after the player's crate level has
// risen.
void BoxManager::SpawnBox(Slot* slot, BoxType type) {
    if (!slot || !slot->slotData) {
        lm::Log::Error("BoxManager: a crate was to be restored on a slot without a record");
        return;
    }
    SlotData& record = *slot->slotData;
    switch (type) {
        case BoxType::Normal:
            PlaceBox(NormalTemplate(record.boxLevel()), slot, [](Box&) {});
            return;
        case BoxType::Mystry:
            PlaceBox(mystryBox.get(), slot, [](Box&) {});
            return;
        case BoxType::Gift:
            PlaceBox(giftBox.get(), slot, [](Box&) {});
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
        PlaceBox(NormalTemplate(record.boxLevel()), slot, [](Box&) {});
        return;
    }
    if (type == BoxType::FreeVideo) {
        PlaceBox(freeVideoBox.get(), slot, [unit](Box& b) {
            b.boxType = BoxType::FreeVideo;
            b.SetUnit(unit);
        });
    } else {
        // Item crates borrow the level 0 template, so the kind has to be overwritten; otherwise a
        // tap would open them as normal crates.
        PlaceBox(NormalTemplate(0), slot, [unit](Box& b) {
            b.boxType = BoxType::UnitSpawner;
            b.SetUnit(unit);
        });
    }
}

void BoxManager::CreateBox() {
    GridManager* grid = GridManager::instance;
    if (!grid || !grid->hasFreeSlot()) return;
    SpawnBox(grid->GetRandomFreeSlot());
    // Without this refill remainingTime would stay at or below zero and the next Update would drop
    // another crate.
    remainingTime = boxSpawnInterval();
    FreeSlotCheck();
}

// Gift crates come on top of the countdown: remainingTime is left alone here, unless this crate
// fills the board and FreeSlotCheck refills it.
void BoxManager::CreateGiftBox() {
    GridManager* grid = GridManager::instance;
    if (!grid || !grid->hasFreeSlot()) return;
    LogBoxDropped("GiftBox");
    PlaceBox(giftBox.get(), grid->GetRandomFreeSlot(), [](Box&) {});
}

void BoxManager::CreateUnitBox(Unit* unit, bool freeFromVideo) {
    GridManager* grid = GridManager::instance;
    if (!grid || !grid->hasFreeSlot()) return;
    if (!unit) {
        lm::Log::Error("BoxManager: an item crate was asked for without an item");
        return;
    }
    Slot* slot = grid->GetRandomFreeSlot();
    Box* templ = freeFromVideo ? freeVideoBox.get() : NormalTemplate(0);
    const BoxType kind = freeFromVideo ? BoxType::FreeVideo : BoxType::UnitSpawner;
    Box* box = PlaceBox(templ, slot, [unit, kind](Box& b) {
        b.boxType = kind;
        b.SetUnit(unit);
    });
    if (!box) return;
    // Written again after the SaveData inside PlaceBox, so the record ends up with this unit
    // whatever the save put there.
    if (slot->slotData) slot->slotData->SetUnit(unit);
    LogBoxDropped(freeFromVideo ? "VideoBox" : "NormalBox0");
}

// Stops early on a full board: asked for 5 with 3 slots free, it places 3. The free slots are
// checked anew before each crate, since the one before may have taken the last.
void BoxManager::FillLand(int slotsToFill) {
    GridManager* grid = GridManager::instance;
    for (int i = 0; i < slotsToFill; ++i) {
        if (!grid || !grid->hasFreeSlot()) return;
        SpawnBox(grid->GetRandomFreeSlot());
        remainingTime = boxSpawnInterval();
        FreeSlotCheck();
    }
}

void BoxManager::Button_TestSpawn() {
    GridManager* grid = GridManager::instance;
    // Each crate takes one free slot, so this ends after at most the board's size.
    for (int guard = 0; grid && grid->hasFreeSlot() && guard < GridManager::kBoardSlots; ++guard) {
        SpawnBox(grid->GetRandomFreeSlot());
        remainingTime = boxSpawnInterval();
        FreeSlotCheck();
    }
}

// The level is raised first because UpdateBoxSprite reads it back from the game data.
void BoxManager::UpgradeBox() {
    if (!CanUpgradeBox()) return;
    GameData* g = Game();
    g->SetCurrentBoxLevel(g->currentBoxLevel() + 1);
    UpdateBoxSprite();
    if (GridManager::instance) GridManager::instance->ReplaceUpdatedItems();
}

void BoxManager::UpdateBoxSprite() {
    lm::Image* bar = timebar_Image.get();
    if (!bar || boxButton_Sprites.empty()) return;
    // The level is held inside the sprite list, which may be shorter than the template list: with
    // three sprites, level 5 shows the last one.
    int level = CrateLevel();
    if (level < 0) level = 0;
    if (level >= static_cast<int>(boxButton_Sprites.size()))
        level = static_cast<int>(boxButton_Sprites.size()) - 1;
    bar->sprite = boxButton_Sprites[static_cast<size_t>(level)];
}

void BoxManager::SetBarFill(float fill) {
    if (lm::Image* bar = timebar_Image.get())
        bar->fillAmount = fill < 0 ? 0 : (fill > 1 ? 1 : fill);
}

// Call this after anything that takes or frees a slot. While a slot is free, remainingTime is not
// touched, so repeated calls do not disturb a running countdown; on a full board it is refilled,
// so the next freed slot waits a whole interval.
void BoxManager::FreeSlotCheck() {
    const bool free = GridManager::instance && GridManager::instance->hasFreeSlot();
    lm::Text* label = time_Text.get();
    lm::GameObject* holder = label ? label->gameObject()->parent() : nullptr;
    if (free) {
        startTimer = true;
        if (lm::GameObject* hand = boxTapHand.get()) hand->SetActive(true);
        if (holder && !holder->activeSelf()) holder->SetActive(true);
        if (lm::GameObject* full = fullText.get(); full && full->activeSelf())
            full->SetActive(false);
    } else {
        startTimer = false;
        if (lm::GameObject* full = fullText.get()) full->SetActive(true);
        SetBarFill(0);
        remainingTime = boxSpawnInterval();
        if (holder) holder->SetActive(false);
    }
}

// The countdown stands still until the first tutorial is complete, while the shop is open and
// while the board is full.
void BoxManager::Update() {
    if (!TutorialFlags::TUT_1_COMPLETE() || IsShopOpen || !startTimer) return;
    remainingTime -= lm::Time::deltaTime();
    if (lm::Text* label = time_Text.get()) {
        // Rounded up, so 2.3 s shows 3 and the label reaches 0 only when the time is up. The text
        // is rewritten only when the number changes or the label is still empty.
        int seconds = static_cast<int>(std::ceil(remainingTime));
        if (seconds < 0) seconds = 0;
        if (seconds != shownSeconds_ || label->text.empty()) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%d", seconds);
            label->text.assign(buf);
            shownSeconds_ = seconds;
        }
    }
    const float interval = boxSpawnInterval();
    // With 2.5 s left of 10 the bar stands at 0.75. An interval of zero would divide by zero, so
    // it shows a full bar instead.
    SetBarFill(interval > 0 ? 1 - remainingTime / interval : 1);
    if (remainingTime <= 0) {
        if (lm::GameObject* hand = boxTapHand.get()) hand->SetActive(true);
        CreateBox();
    }
}

void BoxManager::CreateBox_Button() {
    if (SFXManager::instance) SFXManager::instance->PlaySound(Sound::BoxButtonTap);
    if (AchievementsManager::instance)
        AchievementsManager::instance->IncrementAchievementEvent(AchievementType::TAP);
    onBoxButtonTapped.Invoke();
    // A tap only takes a second off; the crate itself comes from the next running Update. From 0.4
    // s the time goes to -0.6, which Update shows as 0 before it drops the crate. On a full board
    // the tap still counts for the achievement but leaves the time alone.
    if (startTimer) remainingTime -= 1;
}

}  // namespace landmark
