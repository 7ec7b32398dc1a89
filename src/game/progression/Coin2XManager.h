#pragma once
// The coin boosts and the time away.
//
// Double coins: each completed video adds one hour to a wall-clock end kept in "targetTime2X",
// so the boost runs on while the game is closed; while it runs the player record's multiplier
// is 2. Four-fold coins: a shorter boost that lives only while the game runs (switched on by the
// store after its video); while it runs the multiplier is 4 and the double-coins countdown
// stands still. Time away: a heartbeat writes "currentTime2X" every second; at start and on
// every return from the background the time since the last heartbeat drops the crates of that
// time and, after more than 100 seconds, offers the board's earnings (at most 3 hours) on the
// welcome-back screen.
//
// An offered reward is kept in "welcomeBackReward" until the player collects or doubles it, so
// a game killed while the offer is open offers it again at the next start (added to whatever
// that absence earns) and a reward is never paid twice: whichever answer comes first pays and
// removes the key; any later one finds no key and pays nothing.
//
// Outcomes for the services (videos, analytics) are raised as events; the scene connects them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SharedInstance.h"
#include "platform/Text.h"

namespace landmark {

class Coin2XManager : public lm::SharedInstance<Coin2XManager> {
  public:
    static constexpr lm::Shared<Coin2XManager> instance{"Coin2XManager"};

    static constexpr const char* kTargetTimeKey = "targetTime2X";
    static constexpr const char* kCurrentTimeKey = "currentTime2X";
    static constexpr const char* kPendingRewardKey = "welcomeBackReward";
    static constexpr double kBoostSecondsPerVideo = 3600;
    static constexpr double kMaxBankedSeconds = 6 * 3600;  // more than this: the control rests
    static constexpr double kMinAwaySeconds = 100;         // earnings only for longer absences

    using VideoAction = std::function<void()>;

    // Raised for the services; none of them changes the boosts.
    lm::Event<VideoAction, VideoAction> onRewardedVideoRequested;  // (completed, not available)
    lm::Event<> onDoubleCoinsClicked;                              // the control asked for a video
    lm::Event<> onDoubleCoinsEarned;                               // ... and it was watched
    lm::Event<> onDoubleCoinsVideoNotAvailable;                    // ... or there was none
    lm::Event<> onDoubleRewardClicked;                             // welcome back: "double it"
    lm::Event<double> onDoubleRewardEarned;                        // ... paid, with the amount paid
    lm::Event<> onDoubleRewardVideoNotAvailable;

    // Configured on the scene object.
    double maxHours = 8;             // full scale of the boost bar
    double startRewardMaxHours = 3;  // cap on the paid time away
    double coins4xTime = 600;        // length of the four-fold boost, seconds
    lm::WeakRef<lm::Text> timeText;
    lm::WeakRef<lm::Image> timeBar;
    lm::WeakRef<lm::GameObject> Cash2X;
    lm::WeakRef<lm::GameObject> Cash4X;
    lm::WeakRef<lm::Text> text_label_timer2x;
    lm::WeakRef<lm::Text> text_label_timer4x;
    lm::WeakRef<lm::GameObject> coins4xItemfreeAdButton;
    lm::WeakRef<lm::GameObject> coins4xItemTimerPanel;
    lm::WeakRef<lm::Text> text_label_coin4xItemTimer;
    // Another screen's offer of the four-fold boost (the shop's): it follows the store item's
    // rule, its control hidden and its countdown shown while the boost runs.
    struct Coins4xOffer {
        lm::WeakRef<lm::GameObject> freeAdButton;
        lm::WeakRef<lm::GameObject> timerPanel;
        lm::WeakRef<lm::Text> timerText;
    };
    std::vector<Coins4xOffer> moreCoins4xOffers;
    lm::Color coins1xColor = lm::Color::White();
    // Pale enough for 4.5:1 on the top bar at the number size (the boost's badge says it too).
    lm::Color coins2xColor = lm::Color::Hex(0xC0FFB4);  // green
    lm::Color coins4xColor = lm::Color::Hex(0xFFF0B8);  // gold

    // Live state.
    double rewardSeconds = 0;
    double remainingSeconds = 0;
    double maxTime = 0;  // maxHours in seconds
    lm::DateTime targetDateTime;
    lm::DateTime currentDateTime;
    bool coin4xOverride = false;
    double remainingSeconds4x = 0;

    void OnStart();
    lm::Routine Coin2XUpdateWorker();
    void UpdateUI();
    void DoubleCoins();
    void EnableCoin4xOverride();
    lm::Routine ShowEarnings();
    lm::Routine CheckLandFill(double timeElapsed);

    // The reward offered and not yet answered (0 when none).
    static float PendingReward();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    // A stored date-time; a text that does not parse counts as absent (logged once per text).
    std::optional<lm::DateTime> ReadTime(const char* key);
    void SetMultiplier(int value);
    void Show(const lm::WeakRef<lm::GameObject>& o, bool shown);
    // Every offer of the four-fold boost: its control, or its countdown while the boost runs.
    void ShowCoins4xOffers(bool running);
    void CollectReward();
    void DoubleReward();
    void ShowVideoNotAvailable();

    std::string lastUnreadableTime_;
    bool started_ = false;
};

}  // namespace landmark
