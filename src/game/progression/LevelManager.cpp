/*
 * Turns experience points into player levels. IncLevelValue is the way in: it adds points to the
 * value in the player record, compares the sum with the current row's MaxRange and, when that is
 * passed, carries the surplus and calls UpgradeLevel, which moves to the next row, unlocks a grid
 * slot and may open the level-up screen. Level and value live in GameData and are read afresh
 * through the accessors, so no copy here can go stale. The land-fill tutorial is also opened from
 * here, once per player record of preferences.
 */
#include "game/progression/LevelManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/board/CurrencyShortHand.h"
#include "game/board/GridManager.h"
#include "game/board/SFXManager.h"
#include "game/progression/AchievementsManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "screens/GUIManager.h"
#include "screens/ScreenName.h"

namespace landmark {

namespace {
using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

// Null until the provider and its record exist; the getters below then answer 0 and the setters do
// nothing.
GameData* Data() {
    return DataProvider::instance ? DataProvider::instance->gameData : nullptr;
}

// Callers add in 64 bits and narrow here, so a huge gain stops at the int limit instead of
// overflowing.
int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int LevelManager::currentLevelIndex() const {
    const GameData* d = Data();
    return d ? d->currentPlayerLevelIndex() : 0;
}

void LevelManager::setCurrentLevelIndex(int index) {
    if (GameData* d = Data()) d->SetCurrentPlayerLevelIndex(index);
}

int LevelManager::currentLevelValue() const {
    const GameData* d = Data();
    return d ? d->playerLevelValue() : 0;
}

void LevelManager::setCurrentLevelValue(int value) {
    if (GameData* d = Data()) d->SetPlayerLevelValue(value);
}

int LevelManager::RowIndex() const {
    const int index = currentLevelIndex();
    const int last = static_cast<int>(playerLevels.size()) - 1;
    if (last < 0) return 0;
    if (index >= 0 && index <= last) return index;
    // A damaged store: read the nearest row, keep the stored value as it is.
    if (reportedIndex_ != index) {
        reportedIndex_ = index;
        lm::Log::Error("LevelManager: stored level index " + std::to_string(index) +
                       " is outside the level table (0.." + std::to_string(last) +
                       "); using the nearest level");
    }
    return std::clamp(index, 0, last);
}

const PlayerLevel& LevelManager::currentLevel() const {
    // Static, so the returned reference stays valid when there is no row to point to.
    static const PlayerLevel none{};
    if (playerLevels.empty()) return none;
    return playerLevels[static_cast<size_t>(RowIndex())];
}

bool LevelManager::LastLevel() const {
    // Uses the stored index, not the clamped row, so an index past the end also counts as the last
    // level.
    return currentLevelIndex() >= static_cast<int>(playerLevels.size()) - 1;
}

void LevelManager::IncLevelValue(int inc) {
    if (playerLevels.empty()) {
        lm::Log::Error("LevelManager: the level table is empty; experience is not counted");
        return;
    }
    const int64_t v = currentLevelValue();
    const int64_t m = currentLevel().MaxRange;
    // Reaching the threshold exactly is not enough. With MaxRange 100 and value 90, 10 points fill
    // the bar at 100, while 15 points level up and carry 5.
    if (v + inc > m) {
        if (LastLevel()) {
            setCurrentLevelValue(ClampToInt(m));
        } else {
            // The surplus is carried once; a surplus above the next threshold waits for the
            // next points to trigger the following level-up.
            setCurrentLevelValue(ClampToInt(v + inc - m));
            AnimateLevelNo();
            UpgradeLevel();
            if (AchievementsManager* a = AchievementsManager::instance)
                a->IncrementAchievementEvent(AchievementType::REACH);
        }
    } else {
        setCurrentLevelValue(ClampToInt(v + inc));
    }
    UpdateLevelValUI();
}

void LevelManager::UpgradeLevel() {
    if (playerLevels.empty()) return;
    // Counts from the clamped row, so a stored index of -4 becomes 1. There is no upper bound
    // here; IncLevelValue rules out the last level before calling.
    setCurrentLevelIndex(RowIndex() + 1);
    if (SFXManager* sfx = SFXManager::instance) sfx->PlaySound(Sound::LevelUp);
    // Raised for each level-up, unlike onLevelUpShown below, which goes with the level-up screen.
    onLevelUp.Invoke();
    GameData* d = Data();
    if (!d || d->maxGridSlots() >= kMaxGridSlots) return;
    if (GridManager* grid = GridManager::instance) grid->UnlockNewGridSlot();
    // The level-up that opens the last slot, and every later one, is silent.
    if (d->maxGridSlots() >= kMaxGridSlots) return;
    if (GUIManager* gui = GUIManager::Instance) gui->OpenScreenExplicitly(ScreenName::LevelUp);
    onLevelUpShown.Invoke(currentLevelIndex());
}

void LevelManager::UpdateLevelValUI() {
    const PlayerLevel& level = currentLevel();
    const int value = currentLevelValue();
    if (lm::Text* t = levelVal_Text.get()) {
        if (level.levelNo == kMaxLevelNo && value >= level.MaxRange) {
            t->text = "MAX";
        } else {
            // Both in the coins' short-hand, so a long goal fits its bar ("7/55K").
            valueText_ = CurrencyShortHand::ToShortHandString(static_cast<float>(value));
            valueText_ += '/';
            valueText_ += CurrencyShortHand::ToShortHandString(static_cast<float>(level.MaxRange));
            if (t->text != valueText_) t->text = valueText_;
        }
    }
    if (lm::Text* t = levelNo_Text.get()) t->text = std::to_string(level.levelNo);
    if (lm::Image* bar = levelVal_Image.get())
        bar->fillAmount =
            level.MaxRange > 0
                ? std::clamp(static_cast<float>(value) / static_cast<float>(level.MaxRange), 0.0f,
                             1.0f)
                : 1.0f;
}

void LevelManager::AnimateLevelNo() {
    lm::GameObject* holder = LevelNoObject.get();
    if (!holder) return;
    if (auto* pulse = holder->GetComponent<lm::Tween>()) {
        // Switching off and rewinding first makes a pulse that is still running start over.
        pulse->SetEnabled(false);
        pulse->ResetToBeginning();
        pulse->SetEnabled(true);
    }
}

bool LevelManager::RunLandFillTutorialStep() {
    if (currentLevel().levelNo <= kLandFillTutorialAboveLevelNo ||
        lm::PlayerPrefs::HasKey(kAutoFillTutorialShown))
        return false;
    GUIManager* gui = GUIManager::Instance;
    // Leaving before the key is written lets a later call still show the tutorial.
    if (!gui) return false;
    if (gui->CURRENTSCREENNAME() == ScreenName::Store) gui->Back();
    gui->OpenScreenExplicitly(ScreenName::LandFillTUT);
    lm::PlayerPrefs::SetInt(kAutoFillTutorialShown, 1);
    return true;
}

void LevelManager::Button_ConfirmClickedFromLevelUp() {
    GUIManager* gui = GUIManager::Instance;
    // The level-up screen is closed first, so the screens opened below do not stack on top of it.
    if (gui) gui->Back();
    if (currentLevel().levelNo == kRateUsLevelNo) {
        if (gui) gui->OpenScreenExplicitly(ScreenName::RateUs);
        onAskedToRate.Invoke();
    }
    // Only this path raises the event; the tutorial opened at start does so silently.
    if (RunLandFillTutorialStep()) onLandFillTutorialOpened.Invoke();
}

void LevelManager::TestLevelInc() {
    // From 30 of 100 this levels up and carries 30; from 0 it only fills the bar, and the next
    // call levels up.
    IncLevelValue(currentLevel().MaxRange);
}

void LevelManager::Start() {
    UpdateLevelValUI();
    StartCoroutine(StartLandFillTutorial());
}

lm::Routine LevelManager::StartLandFillTutorial() {
    // The screen stack starts in the same frame's starts; let it open the main menu first.
    co_await lm::NextFrame();
    RunLandFillTutorialStep();
}

}  // namespace landmark
