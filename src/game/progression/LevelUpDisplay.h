#pragma once
// The level-up screen's content: shows the level just reached each time the screen is shown.
// Its "Button_Okay" calls LevelManager::Button_ConfirmClickedFromLevelUp.
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace landmark {

class LevelUpDisplay : public lm::Behaviour<LevelUpDisplay> {
  public:
    lm::WeakRef<lm::Text> levelText;
    lm::WeakRef<lm::Button> okayButton;

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const lm::CloneMap& m) override;
};

}  // namespace landmark
