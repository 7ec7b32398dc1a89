/*
 * Drops crates onto free board slots, by countdown, by request or to fill land. Update lowers
 * remainingTime and calls CreateBox when it runs out; SpawnBox draws the kind of crate and
 * BoardCrates places it. After a timed or land-filling spawn the countdown is restarted and
 * FreeSlotCheck is called, in that order, since the board may have just become full. FreeSlotCheck
 * alone sets startTimer, on which both Update and the box button depend.
 */
#include "game/progression/BoxManager.h"

#include <cmath>
#include <cstdio>

#include "game/board/BoardCrates.h"
#include "game/board/GridManager.h"
#include "game/board/SFXManager.h"
#include "game/board/Slot.h"
#include "game/progression/AchievementsManager.h"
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

namespace landmark {

namespace {
GameData* Game() {
    DataProvider* dp = DataProvider::instance;
    return dp ? dp->gameData : nullptr;
}
}  // namespace

void BoxManager::Start() {
    UpdateBoxSprite();
    // startTimer begins false, so the countdown stands at the full interval until a FreeSlotCheck
    // finds a free slot.
    remainingTime = boxSpawnInterval();
    // The board is rebuilt from the slot records in the meantime.
    Invoke([this] { FreeSlotCheck(); }, 0.5f);
}

float BoxManager::MystryChanceFor(int levelNo) const {
    float chance = 0;
    // The last matching row wins, which is why the table must ascend: level 5 passes the rows for
    // 1 and 4 and gets 0.04, level 11 passes all four and gets 0.2.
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
    BoardCrates* crates = BoardCrates::instance;
    // The size becomes an int before 1 is taken off, so an empty list gives -1 and the answer
    // false, not a huge unsigned number. With 4 crates, level 2 can rise and level 3 cannot.
    return g && crates && g->currentBoxLevel() < static_cast<int>(crates->boxes.size()) - 1;
}

int BoxManager::CrateLevel() const {
    GameData* g = Game();
    return g ? g->currentBoxLevel() : 0;
}

void BoxManager::LogBoxDropped(const std::string& type) const {
    onBoxDropped.Invoke(type);
}

// Places a crate and announces it, but leaves the countdown to the caller.
void BoxManager::SpawnBox(Slot* slot) {
    BoardCrates* crates = BoardCrates::instance;
    if (!crates) return;
    const float r = lm::Random::Range(0.0f, 1.0f);
    currentProbVal = r;
    // The strict comparison means a chance of 0 gives no mystery crate even for a draw of exactly
    // 0. At 0.04, a draw of 0.03 gives one and 0.5 a normal crate. A mystery crate that cannot be
    // placed is not replaced by a normal one.
    if (r < probabilityOFMystryBox()) {
        if (crates->PlaceBox(crates->mystryBox.get(), slot)) LogBoxDropped("MysteryBox");
        return;
    }
    const int level = CrateLevel();
    if (crates->PlaceBox(crates->NormalTemplate(level), slot))
        LogBoxDropped("NormalBox" + std::to_string(level));
}

void BoxManager::CreateBox() {
    GridManager* grid = GridManager::instance;
    if (!grid || !grid->hasFreeSlot()) return;
    // The crate must take its slot before FreeSlotCheck looks at the board, or the check would
    // miss that the last slot was just filled.
    SpawnBox(grid->GetRandomFreeSlot());
    remainingTime = boxSpawnInterval();
    FreeSlotCheck();
}

void BoxManager::CreateGiftBox() {
    GridManager* grid = GridManager::instance;
    if (!grid || !grid->hasFreeSlot()) return;
    LogBoxDropped("GiftBox");
    if (BoardCrates* crates = BoardCrates::instance)
        crates->PlaceBox(crates->giftBox.get(), grid->GetRandomFreeSlot());
}

void BoxManager::CreateUnitBox(Unit* unit, bool freeFromVideo) {
    GridManager* grid = GridManager::instance;
    if (!grid || !grid->hasFreeSlot()) return;
    // A full board returns before this test, so a missing item is logged just when a crate could
    // have been placed.
    if (!unit) {
        lm::Log::Error("BoxManager: an item crate was asked for without an item");
        return;
    }
    BoardCrates* crates = BoardCrates::instance;
    if (!crates) return;
    Slot* slot = grid->GetRandomFreeSlot();
    if (!crates->PlaceUnitBox(slot, unit, freeFromVideo)) return;
    // The item goes into the slot's record after the crate is placed, so a failed placement leaves
    // the record untouched.
    if (slot->slotData) slot->slotData->SetUnit(unit);
    LogBoxDropped(freeFromVideo ? "VideoBox" : "NormalBox0");
}

void BoxManager::FillLand(int slotsToFill) {
    GridManager* grid = GridManager::instance;
    for (int i = 0; i < slotsToFill; ++i) {
        // Tested again on each pass because the previous crate may have taken the last slot: a
        // request for 5 with 3 free stops after 3.
        if (!grid || !grid->hasFreeSlot()) return;
        SpawnBox(grid->GetRandomFreeSlot());
        remainingTime = boxSpawnInterval();
        FreeSlotCheck();
    }
}

// The guard also ends the loop when a crate is not placed and its slot stays free.
void BoxManager::Button_TestSpawn() {
    GridManager* grid = GridManager::instance;
    // Each crate takes one free slot, so this ends after at most the board's size.
    for (int guard = 0; grid && grid->hasFreeSlot() && guard < GridManager::kBoardSlots; ++guard) {
        SpawnBox(grid->GetRandomFreeSlot());
        remainingTime = boxSpawnInterval();
        FreeSlotCheck();
    }
}

void BoxManager::UpgradeBox() {
    if (!CanUpgradeBox()) return;
    GameData* g = Game();
    // The level is raised first, because UpdateBoxSprite reads it back through CrateLevel.
    g->SetCurrentBoxLevel(g->currentBoxLevel() + 1);
    UpdateBoxSprite();
    if (GridManager::instance) GridManager::instance->ReplaceUpdatedItems();
}

void BoxManager::UpdateBoxSprite() {
    lm::Image* bar = timebar_Image.get();
    if (!bar || boxButton_Sprites.empty()) return;
    // Levels beyond the pictures use the last one: level 5 with 3 pictures shows index 2.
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

void BoxManager::FreeSlotCheck() {
    const bool free = GridManager::instance && GridManager::instance->hasFreeSlot();
    lm::Text* label = time_Text.get();
    lm::GameObject* holder = label ? label->gameObject()->parent() : nullptr;
    // While a slot is free remainingTime is left alone, so repeated calls do not restart a running
    // countdown. On a full board it is reset, so the next freed slot begins a whole interval.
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

void BoxManager::Update() {
    if (!TutorialFlags::TUT_1_COMPLETE() || IsShopOpen || !startTimer) return;
    remainingTime -= lm::Time::deltaTime();
    if (lm::Text* label = time_Text.get()) {
        // Rounding up makes 9.2 seconds read 10 and keeps 0 for the moment the crate is due.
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
    // The bar fills as time runs down: 7.5 of 10 seconds left gives 0.25.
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
    // The tap just shortens the wait; Update drops the crate. Taps that push the time far below 0
    // still bring one crate, since CreateBox sets the full interval again.
    if (startTimer) remainingTime -= 1;
}

}  // namespace landmark
