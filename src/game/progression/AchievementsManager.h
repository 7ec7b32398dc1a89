#pragma once
// The achievements: seven persisted counters of player actions, one integer key each
// ("ACH_DATA_MERGES" ...; reading a counter whose key is absent first writes its start value,
// 1 for UNLOCK and REACH, 0 for the others), and seven sets of three tiers of rising goals on
// them. In each set only the first tier not yet claimed is live; when its counter reaches the
// goal it is reported once (the AchievementUnlocked banner), counted on the badge of the
// achievements button, and its reward (REWARD seconds of the board's income, fixed when the
// screen's rows are built) can be claimed on the Achievements screen, which moves the set on.
//
// Analytics and other listeners above hear of reports and claims through the events below.
// One instance (`instance`), set in Awake; main thread only.
#include <string>
#include <vector>

#include "game/progression/AchievementSet.h"
#include "game/progression/AchievementType.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SharedInstance.h"

namespace lm {
class GameObject;
}

namespace landmark {

class AchievementsManager : public lm::SharedInstance<AchievementsManager> {
  public:
    static constexpr lm::Shared<AchievementsManager> instance{"AchievementsManager"};
    static constexpr int kFromLevelNo = 2;          // the button shows from this level on
    static constexpr float kSceneStartWait = 0.5f;  // the first rebuild, after the others start
    static constexpr int kClaimedSound = 10;        // the coins-received effect
    static constexpr int kNotReachedSound = 11;     // the not-enough-coins effect
    // The sets' positions in the order GetRewardsAvailable visits them.
    static constexpr int kVisitingOrder[] = {2, 3, 5, 6, 1, 4, 0};

    std::vector<AchievementSet> achievementSets;        // in screen order: set k measures type k
    lm::WeakRef<lm::GameObject> achievementItemPrefab;  // one row (hidden template)
    lm::WeakRef<lm::GameObject> gridRoot;               // parent of the rows
    std::string rewardClaim, rewardNotAvailble, achievementSetComplete;
    std::string ribbonDefault, ribbon1Star, ribbon2Star, ribbon3Star;
    std::string starGrey, starGold;
    // Opens the achievements screen; its child "Badge" (with "Text_Count") counts the rewards
    // waiting.
    lm::WeakRef<lm::GameObject> achievementsButton;

    lm::Event<const std::string&> onAchievementReported;  // NAME, at its banner
    lm::Event<const std::string&> onRewardClaimed;        // NAME, after the coins were paid

    // The counter's key, or nullptr for a value outside the seven kinds.
    static const char* CounterKey(AchievementType type);
    static int CounterStart(AchievementType type);
    // The counter of a kind (its start value written first when absent); 0 for an unknown kind.
    static int Counter(AchievementType type);
    // The name of a kind ("MERGE" ...); "" for an unknown one.
    static const char* TypeName(AchievementType type);

    // Counts one action of the kind; a value outside the seven kinds changes nothing.
    void IncrementAchievementEvent(AchievementType type);
    // The number of sets whose live achievement has reached its goal; reports the newly
    // reached ones (banner, event) on the way.
    int GetRewardsAvailable();
    // Shows the achievements button from level 2 on, with the badge when rewards wait.
    void CaterAchivementsButton();
    lm::Routine CreateAchievementItems(float p_waitTime);
    void AchivementsManagerWorker();
    void SetProgress(const Achievement& p_ach, lm::GameObject& row) const;
    static bool IsAchievementProgressCompleted(const Achievement& p_ach);

    // The claim of a live row: set `setIndex` at tier `tier`, paying `reward` coins.
    void ClaimReward(size_t setIndex, int tier, float reward);

    // The test controls of the debug panel (not used by the game).
    void DummyButton_IncrementBuy();
    void DummyButton_IncrementMerge();
    void DummyButton_IncrementOpenCrate();
    void DummyButton_IncrementOpenMystery();
    void DummyButton_IncrementOpenReach();
    void DummyButton_IncrementOpenTap();
    void DummyButton_IncrementOpenUnlock();

    void Start() override;

  private:
    void ShowBadge(int count);
    void BuildRows();
    void FillRow(lm::GameObject& row, size_t setIndex);
    void Increment(AchievementType type, int times);
};

}  // namespace landmark
