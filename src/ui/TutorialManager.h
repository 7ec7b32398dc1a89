#pragma once
// The two first-run tutorials. Tutorial 1 (on a freshly reset board) teaches the loop: each of
// its panels but the last waits for its step to be reported done (the crate button, the hint
// crate, a merge, a panel button); then the new-item announcement must be closed, and the last
// panel pauses the game until its button is pressed. Tutorial 2 waits for 1000 coins, a free
// slot and the main menu on top, then shows its panels, each pausing the game until its button.
//
// Completion is persisted with the game state (TutorialFlags); the manager's names of the flags
// forward to it. One manager per scene, reached through TutorialManager::instance (check it for
// null).
#include <cstdint>
#include <vector>

#include "game/state/TutorialFlags.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SharedInstance.h"

namespace landmark {

class TutorialManager : public lm::SharedInstance<TutorialManager> {
  public:
    static constexpr lm::Shared<TutorialManager> instance{"TutorialManager"};

    static constexpr const char* kTut1CompleteKey = TutorialFlags::kTut1CompleteKey;
    static constexpr const char* kTut2CompleteKey = TutorialFlags::kTut2CompleteKey;
    static constexpr const char* kAutoFillTutorialShownKey = "AutoFillTutorialShown";
    static constexpr float kTut2Coins = 1000;

    std::vector<lm::WeakRef<lm::GameObject>> Tut1_Panel;
    std::vector<lm::WeakRef<lm::GameObject>> Tut2_Panel;
    std::vector<bool> Tut1_Part;  // one per panel: the step's task is done
    std::vector<bool> Tut2_Part;
    int32_t TUT1_PID = 0;
    int32_t TUT2_PID = 0;
    bool newUnitDLGClosed = false;
    bool TUT_1_Inprogress = false;
    bool TUT_2_Inprogress = false;
    lm::WeakRef<lm::GameObject> BottomUI;
    lm::WeakRef<lm::GameObject> gameLogoAnimation;
    lm::WeakRef<lm::GameObject> storeButton;

    // The persisted flags (TutorialFlags).
    static bool TUT_1_COMPLETE() { return TutorialFlags::TUT_1_COMPLETE(); }
    static void SetTUT_1_COMPLETE(bool value) { TutorialFlags::SetTUT_1_COMPLETE(value); }
    static bool TUT_2_COMPLETE() { return TutorialFlags::TUT_2_COMPLETE(); }
    static void SetTUT_2_COMPLETE(bool value) { TutorialFlags::SetTUT_2_COMPLETE(value); }
    static bool TUTCompleted() { return TutorialFlags::TUTCompleted(); }

    // The current step is done. Called by the crate button (while tutorial 1 is in progress), a
    // merge before tutorial 1 is complete, the hint crate, and panel buttons.
    void CompleteTask_TUT1();
    void CompleteTask_TUT2();
    // The new-item announcement was closed (or a tutorial merge produced no announcement).
    void CloseNewUnitDLG();

    void StartTUT_1();
    void StartTUT_2();

    void Awake() override;
    void Start() override;

  private:
    lm::Routine Tutorial1();
    lm::Routine Tutorial2();
    static void SetPanelActive(const lm::WeakRef<lm::GameObject>& panel, bool active);
    static void SetObjectActive(const lm::WeakRef<lm::GameObject>& object, bool active);
    bool Tut1StepDone() const;
    bool Tut2StepDone() const;
    bool Tut2MayBegin() const;
};

}  // namespace landmark
