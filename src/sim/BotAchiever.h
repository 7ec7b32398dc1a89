#pragma once
// The balance bot's way with achievements and land fills:
//
//   - Rewards: when the badge on the achievements button shows, it opens the achievements
//     screen, claims every reward whose control is lit (the list dragged into view as needed)
//     and closes the screen.
//   - Land fills: with a fill in stock (the number on the land-fill button) and three or more
//     free slots on the board, it taps the land-fill button.
//
// It reads what the screen shows, and each tap takes the hand time the bot gives it.
#include <cstdint>
#include <functional>

namespace lm {
class GameObject;
}

namespace landmark {

class BotAchiever {
  public:
    static constexpr int kFreeSlotsForLandFill = 3;

    // Taps the object as the bot's hand does (into view first), taking its hand time.
    using Tap = std::function<void(lm::GameObject&)>;

    explicit BotAchiever(Tap tap) : tap_(std::move(tap)) {}

    // One visit to the achievements when rewards wait; false when there was nothing to do.
    bool ClaimRewards();
    // One land fill when it pays; false when it was not used.
    bool UseLandFill();

    uint64_t rewardsClaimed() const { return claimed_; }
    uint64_t landFillsUsed() const { return fills_; }

  private:
    static lm::GameObject* ClaimableReward();
    static bool AchievementsOnTop();

    Tap tap_;
    uint64_t claimed_ = 0;
    uint64_t fills_ = 0;
};

}  // namespace landmark
