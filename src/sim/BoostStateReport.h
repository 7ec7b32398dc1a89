#pragma once
// The coin boosts' part of the simulator's `state` reply: `boost` {multiplier, remaining2x,
// remaining4x, coin4x} and `welcomeBack` {reward} while the welcome-back screen is open (else
// null). Read from the live managers; nothing is written.
#include "platform/json/JsonFwd.h"

namespace landmark {

class BoostStateReport {
  public:
    static lm::Json Boost();
    static lm::Json WelcomeBack();
};

}  // namespace landmark
