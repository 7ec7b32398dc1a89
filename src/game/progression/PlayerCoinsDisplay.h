#pragma once
// A label that shows the player's coins or the board's coins per second in the short form,
// redrawn every frame from the live values. The coins-per-second label also takes the colour of
// the running coin boost (multiplier 1, 2 or 4; any other multiplier keeps the last colour).
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace landmark {

class PlayerCoinsDisplay : public lm::Behaviour<PlayerCoinsDisplay> {
  public:
    enum class Display { totalCoins = 0, coinPerSec = 1 };

    Display display = Display::totalCoins;
    lm::WeakRef<lm::Text> coinsText;  // the label's own text, taken at start

    void Start() override;
    void Update() override;

  private:
    void ShowAmount(lm::Text& label, float amount);
    std::string shownText_;
    float shownAmount_ = 0;
    bool shown_ = false;
};

}  // namespace landmark
