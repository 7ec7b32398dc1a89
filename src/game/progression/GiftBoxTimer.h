#pragma once
// Meters the free gift: from the level at which the store shows its gift entry, the gift control
// is usable once an hour has passed since the last gift was claimed, and shows the time left
// otherwise. The end of the wait is a local date-time kept under "giftboxTime" (absent until the
// first claim: the gift is available).
//
// The wall clock is read in CheckTimer (at start, after ResetTimer and on every return from the
// background); in between the worker counts the seconds the game runs. When the gift is found
// available with the player past level 4, onGiftAvailable is raised (the store's marker shows
// it). One instance (`instance`), set in Awake; main thread only.
#include <string>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SharedInstance.h"

namespace lm {
class Button;
class Text;
}  // namespace lm

namespace landmark {

class GiftBoxTimer : public lm::SharedInstance<GiftBoxTimer> {
  public:
    static constexpr const char* kReadyLabel = "READY";  // shown while the gift is available
    static constexpr lm::Shared<GiftBoxTimer> instance{"GiftBoxTimer"};
    static constexpr const char* kTargetKey = "giftboxTime";
    static constexpr int kWaitSeconds = 3600;
    // The store's gift entry shows from this level on, and wherever it shows the wait holds.
    static constexpr int kEntryFromLevelNo = 3;
    static constexpr int kMarkerFromLevelNo = 5;  // the store button's own level

    double remaingSeconds = 0;
    bool giftAvailable = true;
    lm::WeakRef<lm::Text> giftBoxText;      // the countdown; "READY" while the gift is available
    lm::WeakRef<lm::Button> giftBoxButton;  // usable only while the gift is available
    lm::DateTime targetDateTime;

    // The gift was found available with the player past level 4 (at a check or by the worker).
    lm::Event<> onGiftAvailable;

    // Recomputes the wait from the stored end; a stored end that is not a date-time counts as
    // absent (logged once).
    void CheckTimer();
    // Starts a new one-hour wait from now (the free-gift control, after a claim).
    void ResetTimer();
    lm::Routine GiftBoxTimerWorker();

    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    static int LevelNo();
    void ShowControl();
    bool started_ = false;
    bool badTargetLogged_ = false;
    std::string countdown_;
};

}  // namespace landmark
