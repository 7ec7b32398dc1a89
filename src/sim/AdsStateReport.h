#pragma once
// The `ads` section of the simulator's `state` reply: the consent answer, whether the ad
// networks have started, the interstitial and video queues (network names in show order), the
// ad on screen, the interstitial interval and the game seconds since the last rate-controlled
// interstitial. Read without writing anything.
#include "platform/json/JsonFwd.h"

namespace landmark {

class Simulator;

class AdsStateReport {
  public:
    static lm::Json Build(Simulator& sim);
};

}  // namespace landmark
