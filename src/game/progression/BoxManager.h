#pragma once
// The crate spawner: counts down a fixed interval and drops a crate onto a random free slot when
// it runs out; normal crates of the current crate level, and mystery crates with a chance that
// grows with the player's level. Other parts ask it for particular crates (store items, gift
// crates, land fills, the tutorial's crate, crates restored from the slot records).
//
// The countdown has two states, set only by FreeSlotCheck: running (a free slot exists) and full
// (no free slot: the countdown is reset to the full interval and stopped, the full-board label is
// shown). It is also suspended, not reset, during the first tutorial and while the store is open.
// The crates themselves, their templates and placing one into a slot are the board's
// (BoardCrates); the scene has FreeSlotCheck follow the board's changes (GameWiring). One
// instance, registered in `instance` at creation; main thread only.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"
#include "platform/Text.h"

namespace landmark {

class Slot;
class Unit;

class BoxManager : public lm::SharedInstance<BoxManager> {
  public:
    static constexpr lm::Shared<BoxManager> instance{"BoxManager"};

    // What the spawner tells the Parts above it; the scene connects the listeners (GameWiring).
    // Types are the crates' analytics names ("NormalBox2", "MysteryBox", "GiftBox", "VideoBox").
    lm::Event<const std::string&> onBoxDropped;
    lm::Event<> onBoxButtonTapped;  // after the tap's sound and count, before the countdown

    // One row of the mystery chance table: from player level number `fromLevelNo` on.
    struct MystryChance {
        int fromLevelNo;
        float probability;
    };

    float _boxSpawnInterval = 10;
    float _probabilityOFMystryBox = 0.2f;
    float currentProbVal = 0;  // the last draw of SpawnBox(slot), in [0, 1]
    bool startTimer = false;   // the countdown runs; true while the board has a free slot
    lm::WeakRef<lm::GameObject> boxTapHand;
    lm::WeakRef<lm::Text> time_Text;  // its parent is the countdown holder
    lm::WeakRef<lm::GameObject> fullText;
    lm::WeakRef<lm::Image> timebar_Image;
    std::vector<std::string> boxButton_Sprites;  // one bar picture per crate level
    float remainingTime = 10;
    bool IsShopOpen = false;
    // Ascending by fromLevelNo; below the first row the chance is 0.
    std::vector<MystryChance> mystryChanceTable{{1, 0.0f}, {4, 0.04f}, {6, 0.08f}, {11, 0.2f}};

    float boxSpawnInterval() const { return _boxSpawnInterval; }
    // The chance for the player's current level number; also stored in _probabilityOFMystryBox.
    float probabilityOFMystryBox();
    float probabilityOFNormalBox() { return 1 - probabilityOFMystryBox(); }
    bool CanUpgradeBox() const;
    float MystryChanceFor(int levelNo) const;

    // A normal crate of the crate level or, by the level's chance, a mystery crate.
    void SpawnBox(Slot* slot);
    void CreateBox();
    void CreateGiftBox();
    void CreateUnitBox(Unit* unit, bool freeFromVideo);
    void FillLand(int slotsToFill);
    void Button_TestSpawn();
    void UpgradeBox();
    void UpdateBoxSprite();
    void FreeSlotCheck();
    void CreateBox_Button();

    void Start() override;
    void Update() override;

  private:
    int CrateLevel() const;
    void LogBoxDropped(const std::string& type) const;
    void SetBarFill(float fill);
    std::string timeLabel_;  // reused for the countdown text
    int shownSeconds_ = -1;  // the whole seconds on the label, so it is rebuilt only on change
};

}  // namespace landmark
