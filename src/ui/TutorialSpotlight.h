#pragma once
// Dims the whole display but a hole around one control, and takes every tap outside the hole,
// so a tutorial step can only be done where it points. The four dimmed bands are children of
// this object, which is stretched over its canvas; they follow the target each frame. Without a
// target nothing is dimmed (the player is never locked out). The hole's edge is soft: a rim
// (`edge`, a nine-sliced picture clear inside) fades the dim in over `feather` inside the hole,
// which grows by as much, so the target itself stays fully lit.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace landmark {

class TutorialSpotlight : public lm::Behaviour<TutorialSpotlight> {
  public:
    lm::WeakRef<lm::GameObject> target;
    float padding = 20;
    float feather = 64;
    lm::WeakRef<lm::GameObject> top, bottom, left, right, edge;

    void OnEnable() override { Place(); }
    void Update() override { Place(); }
    void Place();
    void RemapReferences(const lm::CloneMap& map) override;
};

}  // namespace landmark
