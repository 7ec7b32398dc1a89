#pragma once
// The balance bot: plays the real game through the pointer events a person makes, for a given
// number of hours of device time, as fast as the machine runs frames.
//
// What it does, in this order of priority, whenever its hand is free:
//   0. the first-run consent question: accept; an ad on screen: watch it to the end of its
//      countdown, then close it;
//   1. a tutorial panel waiting for its button: tap "Button_Next" (or the panel's button);
//      the tutorial's hint slot: tap it;
//   2. a screen over the main menu: close it (okay / take / close / cancel, by screen); an
//      item dialog's video upgrade is watched whenever a video is ready; the welcome-back
//      reward is doubled when a video comes, else collected;
//   2b. no double-coins boost running (or under a minute left): ask for one (a video), at
//      most every 5 minutes of play;
//   3. merge the lowest pair of equal items (drag one onto the other);
//   4. open a crate (tap it);
//   5. go to the store when the free gift is ready or something there is affordable, as a
//      thrifty player (BotShopper.h: the gift, then the cheapest affordable item per free slot);
//   5b. claim the achievement rewards when the badge shows, then use a land fill when three or
//      more slots are free (BotAchiever.h);
//   6. during the first tutorial, with nothing else to do: tap the crate button;
//   7. otherwise wait; with --button-taps R it taps the crate button R times a second.
// Its hand takes as long as the reference player of docs/balance.md: a merge 1 s, opening a
// crate 0.5 s, closing a screen 0.5 s, a tap in the store 0.5 s (the frames of the gesture,
// dragging the store's list included, count toward that time).
//
// With a pattern (PlayPattern) it plays in sessions: at the end of each the game goes to the
// background and the device clock moves on to the next session.
//
// It reads the board as a person reads the screen (the live slots), and counts what its
// gestures achieved: crates opened (a tapped crate became an item) and merges (a dragged pair
// became one item of the next level).
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "sim/BotAchiever.h"
#include "sim/BotShopper.h"
#include "sim/PlayPattern.h"

namespace lm {
class GameObject;
}

namespace landmark {

class PXAdCanvas;
class Simulator;
class Slot;

class BalanceBot {
  public:
    // The game's pace does not depend on the frame rate (a 24-hour run gives the same curve at
    // 10, 20 and 60 frames per second), so the bot runs at 20 unless told otherwise: three
    // times the speed of 60, with gestures still made of several frames.
    static constexpr int kDefaultFps = 20;

    struct Options {
        double hours = 1;
        std::string csvPath;             // empty: no timeline
        double buttonTapsPerSecond = 0;  // crate-button taps outside the first tutorial
        double mergeSeconds = 1.0;       // hand time per gesture (see the header comment)
        double openSeconds = 0.5;
        double closeSeconds = 0.5;
        double idleStepSeconds = 0.25;         // how long it waits before looking again
        bool trace = false;                    // one debug-log line per gesture
        PlayPattern pattern;                   // sessions and breaks; `hours` counts both
        double doubleCoinsRetrySeconds = 300;  // after a video was not available
    };

    struct Summary {
        int level = 0;  // level number
        int levelIndex = 0;
        double coins = 0;
        double coinsPerSec = 0;
        int highestUnitUnlocked = 0;
        int maxGridSlots = 0;
        uint64_t cratesOpened = 0;
        uint64_t merges = 0;
        uint64_t buttonTaps = 0;
        uint64_t screensClosed = 0;
        uint64_t tutorialSteps = 0;
        uint64_t purchases = 0;  // items bought in the store
        uint64_t giftsClaimed = 0;
        uint64_t rewardsClaimed = 0;  // achievement rewards
        uint64_t landFillsUsed = 0;
        double coinsSpent = 0;
        uint64_t adsWatched = 0;
        uint64_t frames = 0;
        int fps = 0;
        double simSeconds = 0;     // unscaled seconds played
        double deviceSeconds = 0;  // played and away (the breaks of the pattern)
        // Played seconds spent waiting with nothing to do: nothing to merge, no crate to open,
        // nothing the store would sell it (or no free slot for it), no screen to answer.
        double idleSeconds = 0;
        std::string pattern;
        double wallSeconds = 0;
        double simSecondsPerWallSecond = 0;
        bool tut1 = false, tut2 = false;
        // Minutes of device time (play and breaks) from the start of the run.
        std::map<int, double> levelReachedMinute;  // level number -> minute
        // Level number -> coins held when it was reached, and the cheapest and the dearest
        // price in the store then.
        struct StoreAtLevel {
            double coins = 0, cheapest = 0, dearest = 0;
        };
        std::map<int, StoreAtLevel> levelReachedStore;
        std::map<int, double> itemUnlockedMinute;  // highest item id -> minute
        std::vector<std::string> screens;          // the screen stack at the end, bottom first
        std::vector<std::string> activePanels;     // tutorial panels shown at the end
        uint64_t logErrors = 0;
        std::vector<std::string> firstErrors;
        std::string error;   // why the run could not be played; empty when it was
        std::string digest;  // RunDigest of the game at the end (store and analytics events)
    };

    BalanceBot(Simulator& sim, Options options);
    ~BalanceBot();

    Summary Run();
    static std::string SummaryJson(const Summary& s);

  private:
    struct Observation;
    bool Step();  // one decision: act or wait; false when the game cannot be played
    bool AdAction();
    PXAdCanvas* AdCanvas();
    bool TutorialAction();
    bool CloseScreenAction();
    bool MergeAction();
    bool OpenCrateAction();
    // The boosts: the welcome-back reward is doubled when a video comes, else collected; a
    // double-coins boost is kept running while videos come.
    bool WelcomeBackAction(lm::GameObject* screen);
    bool DoubleCoinsAction();
    // Between two sessions of the pattern: the game in the background, the clock moved on.
    void TakeABreak();
    double DeviceSeconds() const { return PlayedSeconds() + awaySeconds_; }
    bool ButtonAction(bool tutorial);
    void StoreTap(lm::GameObject& o);
    void Idle(double seconds);
    void FinishGesture(uint64_t startFrame, double handSeconds);
    void Tap(const lm::GameObject& o);
    bool TapButtonIn(const lm::GameObject* root, std::initializer_list<const char*> names);
    lm::GameObject* CrateButton();
    // Fills open_: which board slots are in GridManager::slots.
    void MarkOpenSlots();
    void Record();
    void Trace(const std::string& what) const;
    double PlayedSeconds() const;

    Simulator& sim_;
    Options options_;
    Summary summary_;
    lm::WeakRef<lm::GameObject> crateButton_;
    lm::WeakRef<lm::GameObject> hintSlot_;
    lm::WeakRef<lm::GameObject> doubleCoinsButton_;
    lm::WeakRef<lm::GameObject> consentPopUp_;
    lm::WeakRef<PXAdCanvas> adCanvas_;
    uint64_t adCanvasAt_ = ~uint64_t{0};  // the hierarchy revision of the last search
    double nextButtonTapAt_ = 0;
    double awaySeconds_ = 0;          // device time spent in the background between sessions
    double sessionEndsAt_ = 0;        // device seconds
    bool triedDoubleReward_ = false;  // the welcome-back screen on top asked for its video
    bool askDoubleCoins_ = false;     // the double-coins screen was opened to ask for the boost
    double nextDoubleCoinsAt_ = 0;    // played seconds
    double nextCsvMinute_ = 0;
    double startSeconds_ = 0;  // played seconds when the run began
    std::ofstream csv_;
    // Scratch of the board reads, kept so a decision allocates nothing.
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<char> open_;  // per board index: the slot is open
    std::vector<std::pair<const Slot*, size_t>> byAddress_;
    std::vector<size_t> firstSlotOf_;   // per item id: the first board index holding it
    std::vector<size_t> secondSlotOf_;  // per item id: the second one
    BotShopper shopper_;
    BotAchiever achiever_;
};

}  // namespace landmark
