#pragma once
// On the LandFillTUT screen: the land-fill tutorial is shown once. Player levels open the screen
// and then write "AutoFillTutorialShown"; every later showing finds the key and closes itself.
#include "platform/Component.h"

namespace landmark {

class Script_LandFillTut : public lm::Behaviour<Script_LandFillTut> {
  public:
    void OnEnable() override;
};

}  // namespace landmark
