#pragma once
// Short-lived effects: the experience particle that flies from a merged item or an opened crate
// to the level bar, and the burst of an opened crate.
//
// An experience particle credits its points only when its flight ends (OnParticleEnd, through
// onPointsArrived: the levels listen, GameWiring); one that is destroyed on the way (a scene
// reload) credits nothing. A burst lives one second. Positions
// are world positions.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SharedInstance.h"

namespace landmark {

class ParticleManager : public lm::SharedInstance<ParticleManager> {
  public:
    static constexpr lm::Shared<ParticleManager> instance{"ParticleManager"};
    static constexpr float kBurstSeconds = 1.0f;

    lm::Event<int> onPointsArrived;  // an experience particle reached the level bar with these

    // Template of the experience particle: inactive, with a disabled position tween (its end is
    // the level bar) and a ScorePointsToAdd.
    lm::WeakRef<lm::GameObject> levelPointsAddParticle;
    lm::WeakRef<lm::GameObject> boxOpenedParticle;  // crate burst template
    lm::WeakRef<lm::GameObject>
        boxOpenedParticle_Small;  // the smaller burst, for boards above 16 slots
    lm::WeakRef<lm::GameObject> particleParentTransform;  // where bursts are created

    // Returns the particle (or nullptr without a template).
    lm::GameObject* LevelIncShowParticle(lm::Vec2 position, int _inc);
    void OnParticleEnd(lm::GameObject* particle);
    lm::GameObject* ShowBoxOpenedParticle(lm::Vec2 position);

  private:
    lm::Routine DestroyParticle(lm::WeakRef<lm::GameObject> particle);
};

}  // namespace landmark
