#pragma once
// The coin boosts' manager. For now it carries the colours in which the coins-per-second label
// shows each multiplier (1, 2, 4); the boosts themselves and the time away build on it.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SharedInstance.h"

namespace landmark {

class Coin2XManager : public lm::SharedInstance<Coin2XManager> {
  public:
    static inline Coin2XManager*& instance = shared_;

    lm::Color coins1xColor = lm::Color::White();
    lm::Color coins2xColor = lm::Color::Hex(0x7CFC6A);  // green
    lm::Color coins4xColor = lm::Color::Hex(0xFFC53D);  // gold
};

}  // namespace landmark
