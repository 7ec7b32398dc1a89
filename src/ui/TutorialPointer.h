#pragma once
// Keeps a tutorial pointer (or a hit area) on a control of the game screen, wherever layout has
// put that control: each frame its pivot goes to a point of the target's world rect, and with
// `matchSize` its size follows the target's. Scene content of the tutorial panels.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace landmark {

class TutorialPointer : public lm::Behaviour<TutorialPointer> {
  public:
    lm::WeakRef<lm::GameObject> target;
    lm::Vec2 targetPoint{0.5f, 0.5f};  // in the target's rect, 0..1 from its bottom-left
    bool matchSize = false;

    void OnEnable() override { Place(); }
    void Update() override { Place(); }
    void Place();
    void RemapReferences(const lm::CloneMap& map) override { map.Remap(target); }
};

}  // namespace landmark
