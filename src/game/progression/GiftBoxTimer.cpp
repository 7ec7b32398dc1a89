/*
 * Decides when the free gift may be claimed, working from two clocks. CheckTimer derives the time
 * left from the stored end and the wall clock; the worker then takes off one second per pass until
 * the wait runs out. Both write giftAvailable and remaingSeconds, which ShowControl only reads to
 * set the text and the button. A claim goes through ResetTimer, which stores the new end before it
 * checks again.
 */
#include "game/progression/GiftBoxTimer.h"

#include <optional>

#include "game/board/CurrencyShortHand.h"
#include "game/progression/LevelManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "reskin/QorStrings.h"

namespace landmark {

void GiftBoxTimer::Start() {
    started_ = true;
    // The worker only subtracts from remaingSeconds, so the check has to set it first.
    CheckTimer();
    StartCoroutine(GiftBoxTimerWorker());
}

void GiftBoxTimer::OnApplicationPause(bool paused) {
    if (paused || !started_) return;
    // The worker counted none of the seconds spent in the background.
    CheckTimer();
    if (LevelNo() >= kEntryFromLevelNo) ShowControl();
}

int GiftBoxTimer::LevelNo() {
    // Without a level manager the answer is 1, below both level thresholds, so the worker leaves
    // the control alone and no event is raised.
    return LevelManager::instance ? LevelManager::instance->currentLevel().levelNo : 1;
}

void GiftBoxTimer::CheckTimer() {
    const lm::DateTime now = lm::Engine::Get().clock().Now();
    // Starting from now means that a missing or unreadable end leaves zero seconds to wait.
    targetDateTime = now;
    if (lm::PlayerPrefs::HasKey(kTargetKey)) {
        const std::string stored = lm::PlayerPrefs::GetString(kTargetKey);
        if (std::optional<lm::DateTime> parsed = lm::DateTime::Parse(stored)) {
            targetDateTime = *parsed;
        } else if (!badTargetLogged_) {
            badTargetLogged_ = true;
            lm::Log::Warning("GiftBoxTimer: \"" + std::string(kTargetKey) + "\" holds '" +
                             lm::Log::Printable(stored) +
                             "', not a date-time; the gift counts as available");
        }
    }
    remaingSeconds = static_cast<double>(targetDateTime.SecondsSince(now));
    if (remaingSeconds > 0) {
        giftAvailable = false;
    } else {
        giftAvailable = true;
        if (LevelNo() >= kMarkerFromLevelNo) onGiftAvailable.Invoke();
    }
}

void GiftBoxTimer::ResetTimer() {
    targetDateTime = lm::Engine::Get().clock().Now().AddSeconds(kWaitSeconds);
    lm::PlayerPrefs::SetString(kTargetKey, targetDateTime.ToString());
    giftAvailable = false;
    CheckTimer();
    // A claimed gift's control must not stay usable until the worker's next second.
    ShowControl();
}

void GiftBoxTimer::ShowControl() {
    if (lm::Text* text = giftBoxText.get()) {
        if (giftAvailable) {
            // Not by colour alone: the word says that the gift can be opened now.
            const std::string ready = QorStrings::GetText(kReadyLabel);
            if (text->text != ready) text->text = ready;
        } else {
            countdown_ = CurrencyShortHand::ToTimeString(remaingSeconds);
            if (text->text != countdown_) text->text = countdown_;
        }
    }
    if (lm::Button* button = giftBoxButton.get()) button->interactable = giftAvailable;
}

lm::Routine GiftBoxTimer::GiftBoxTimerWorker() {
    for (;;) {
        const int levelNo = LevelNo();
        if (levelNo >= kEntryFromLevelNo) {
            if (!giftAvailable) remaingSeconds -= 1;
            ShowControl();
            // With 1 second left, this pass subtracts to 0, draws the countdown, then switches to
            // the ready text at once. Setting the flag keeps later passes from raising the event
            // again.
            if (!giftAvailable && remaingSeconds <= 0) {
                giftAvailable = true;
                ShowControl();
                if (levelNo >= kMarkerFromLevelNo) onGiftAvailable.Invoke();
            }
        }
        co_await lm::WaitForSeconds(1);
    }
}

}  // namespace landmark
