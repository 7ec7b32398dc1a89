#pragma once
// The coin boosts' part of the simulator's `state` reply: `boost` {multiplier, remaining2x,
// remaining4x, coin4x} and `welcomeBack` {reward} while the welcome-back screen is open (else
// null). Read from the live managers; nothing is written.
#include <nlohmann/json_fwd.hpp>

namespace landmark {

class BoostStateReport {
  public:
    static nlohmann::json Boost();
    static nlohmann::json WelcomeBack();
};

}  // namespace landmark
