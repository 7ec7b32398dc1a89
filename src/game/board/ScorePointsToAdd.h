#pragma once
// The experience points an experience particle carries to the level bar.
#include "platform/Component.h"

namespace landmark {

class ScorePointsToAdd : public lm::Behaviour<ScorePointsToAdd> {
  public:
    int pointsToAdd = 0;
};

}  // namespace landmark
