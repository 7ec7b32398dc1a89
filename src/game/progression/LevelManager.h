#pragma once
// The player's experience level and the level bar.
//
// Experience arrives with the level-points particles (ParticleManager::OnParticleEnd ->
// IncLevelValue). Passing a level's threshold moves one level up, carrying the surplus once;
// each level-up opens one board slot (up to 40) and shows the level-up screen, except for the
// level-up that brings the board to 40 slots and every later one. On the last row the
// experience is capped at its threshold. The level index and the experience are the game
// state's (currentPlayerLevelIndex, playerLevelValue); a stored index outside the table is
// read as the nearest row and logged, never used to index past the table.
#include <limits>
#include <string>
#include <vector>

#include "game/progression/PlayerLevel.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"
#include "platform/Text.h"

namespace landmark {

class LevelManager : public lm::SharedInstance<LevelManager> {
  public:
    static constexpr lm::Shared<LevelManager> instance{"LevelManager"};
    static constexpr int kMaxLevelNo = 35;  // the bar shows "MAX" only on this level
    static constexpr int kMaxGridSlots = 40;
    static constexpr int kRateUsLevelNo = 3;
    static constexpr int kLandFillTutorialAboveLevelNo = 8;
    static constexpr const char* kAutoFillTutorialShown = "AutoFillTutorialShown";

    // What the levels tell the Parts above them; the scene connects the listeners (GameWiring).
    lm::Event<> onLevelUp;          // the level moved up; raised before the level's slot opens
    lm::Event<int> onLevelUpShown;  // the level-up screen opened, with the new level index
    lm::Event<> onAskedToRate;      // the level-up's confirmation opened the rating screen
    lm::Event<> onLandFillTutorialOpened;  // ... or the land-fill tutorial

    lm::WeakRef<lm::Text> levelNo_Text;
    lm::WeakRef<lm::GameObject> LevelNoObject;  // carries the pulse (a scale tween)
    lm::WeakRef<lm::Text> levelVal_Text;
    lm::WeakRef<lm::Image> levelVal_Image;
    std::vector<PlayerLevel> playerLevels;

    int currentLevelIndex() const;
    void setCurrentLevelIndex(int index);
    int currentLevelValue() const;
    void setCurrentLevelValue(int value);
    // The current row (a default row when the table is empty).
    const PlayerLevel& currentLevel() const;
    bool LastLevel() const;

    void IncLevelValue(int inc);
    void UpgradeLevel();
    void UpdateLevelValUI();
    void AnimateLevelNo();
    void Button_ConfirmClickedFromLevelUp();
    void TestLevelInc();

    void Start() override;

  private:
    int RowIndex() const;  // currentLevelIndex limited to the table
    // Close the store if it is on top, open the land-fill tutorial, remember it was shown.
    // Returns false when it was already shown or the level is too low.
    bool RunLandFillTutorialStep();
    lm::Routine StartLandFillTutorial();
    std::string valueText_;
    // The damaged stored index last logged, so that a damaged store is logged once per value.
    mutable int reportedIndex_ = std::numeric_limits<int>::min();
};

}  // namespace landmark
