#pragma once
// A short coin celebration when the reward of a video watched to the end has been paid (more
// coins, a boost, land fills, an item): a burst of coins from the middle of the screen, above
// any window, with the coin sound. Scene content on the services canvas.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ParticleBurst.h"

namespace landmark {

class RewardCelebration : public lm::Behaviour<RewardCelebration> {
  public:
    lm::WeakRef<lm::ParticleBurst> burst;

    void Celebrate();
    // How many celebrations were started (the tests' witness).
    int celebrations() const { return celebrations_; }

    void RemapReferences(const lm::CloneMap& map) override { map.Remap(burst); }

  private:
    int celebrations_ = 0;
};

}  // namespace landmark
