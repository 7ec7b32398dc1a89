#pragma once
// A marker on a screen that shows the cross promotion: the promotion comes up when the screen
// does and goes when it goes (unless the promotion is a consistent one).
#include "platform/Component.h"

namespace landmark {

class PXCrossPromoPlacement : public lm::Behaviour<PXCrossPromoPlacement> {
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace landmark
