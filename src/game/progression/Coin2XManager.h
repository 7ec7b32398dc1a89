#pragma once
// The coin boosts' manager. For now it carries the colours in which the coins-per-second label
// shows each multiplier (1, 2, 4); the boosts themselves and the time away build on it.
#include "platform/Component.h"
#include "platform/Math.h"

namespace landmark {

class Coin2XManager : public lm::Behaviour<Coin2XManager> {
  public:
    static Coin2XManager* instance;

    lm::Color coins1xColor = lm::Color::White();
    lm::Color coins2xColor = lm::Color::Hex(0x7CFC6A);  // green
    lm::Color coins4xColor = lm::Color::Hex(0xFFC53D);  // gold

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace landmark
