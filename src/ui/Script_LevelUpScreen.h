#pragma once
// The level-up screen's confirm: once the first tutorial is complete, it asks for a
// rate-controlled interstitial (shown only when enough game time has passed since the last).
#include "platform/Component.h"

namespace landmark {

class Script_LevelUpScreen : public lm::Behaviour<Script_LevelUpScreen> {
  public:
    void Button_OkayFromLevelUpClicked();
};

}  // namespace landmark
