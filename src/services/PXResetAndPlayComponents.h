#pragma once
// Replays its tweens from the start every time it is enabled: the scale tweens first, then
// the position, rotation and alpha tweens, each list in its order.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace landmark {

class PXResetAndPlayComponents : public lm::Behaviour<PXResetAndPlayComponents> {
  public:
    std::vector<lm::WeakRef<lm::Tween>> tweenScaleComponents;
    std::vector<lm::WeakRef<lm::Tween>> tweenPositionComponents;
    std::vector<lm::WeakRef<lm::Tween>> tweenRotationComponents;
    std::vector<lm::WeakRef<lm::Tween>> tweenAlphaComponents;

    void OnEnable() override;
    void RemapReferences(const lm::CloneMap& map) override;
};

}  // namespace landmark
