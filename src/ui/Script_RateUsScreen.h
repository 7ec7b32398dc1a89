#pragma once
// The rating request's button: opens the game's store page through the services, every time.
#include "platform/Component.h"

namespace landmark {

class Script_RateUsScreen : public lm::Behaviour<Script_RateUsScreen> {
  public:
    void Button_LetsRateClicked();
};

}  // namespace landmark
