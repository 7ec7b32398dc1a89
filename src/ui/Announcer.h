#pragma once
// What a screen reader (in the browser) or the speech service (on the desktop) says by itself,
// in the current language, as it happens: merges ("Merged into Big Ben, new monument!"), the
// dialogs that open (level-ups, the coins earned while away, rewards, messages: their title and
// texts), the tutorial's instructions (again when they change to name the keys), and the coins
// in one summary a minute at most, never a payment at a time. Front ends take the queue once
// in a while; it keeps the newest few if nobody does. Per frame it compares handles and one
// text; it builds a sentence only when it has something to say.
#include <deque>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace lm {
class GameObject;
class Text;
}  // namespace lm

namespace landmark {

class Unit;

class Announcer : public lm::Behaviour<Announcer> {
  public:
    struct Announcement {
        std::string text;
        std::string lang;  // "en", "de", "es", "pt", "zh", "ar"
    };
    static constexpr size_t kKept = 16;
    static constexpr double kCoinSummarySeconds = 60;

    lm::WeakRef<lm::GameObject> tutorialCanvas;  // its active child is the tutorial's panel

    // Queues a sentence (already in the current language).
    void Say(std::string text);
    bool pending() const { return !queue_.empty(); }
    // Hands over what was said since the last call (oldest first).
    void Take(std::vector<Announcement>& out);
    // The current language as a language tag ("en" ...).
    static std::string LanguageTag();

    // From the board: an item merged into `unit`; `isNew` when the level was reached first now.
    void Merged(const Unit& unit, bool isNew);
    void RewardClaimed(const std::string& achievementName);

    void Start() override;
    void Update() override;

  private:
    void WatchScreens();
    void WatchTutorial();
    void SummariseCoins();
    std::deque<Announcement> queue_;
    lm::WeakRef<lm::GameObject> lastTop_;
    lm::WeakRef<lm::GameObject> dialogToRead_;  // read a frame after it opened (its texts set)
    lm::WeakRef<lm::GameObject> tutorialPanel_;
    std::string tutorialSaid_;
    double nextCoinSummary_ = 0;
    float coinsAtSummary_ = -1;
};

}  // namespace landmark
