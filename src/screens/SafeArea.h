#pragma once
// Keeps this object's rect on the part of the screen that no notch, rounded corner or gesture
// bar covers: stretched over its parent, inset where the parent reaches past the scene's safe
// area. Screens carry it, so bars pinned to a screen's edges sit on the safe edges and windows
// centre in the safe area. The parent is taken as unrotated and unscaled, as canvases are.
#include <cstdint>

#include "platform/Component.h"

namespace Pexlund::UI {

class SafeArea : public lm::Behaviour<SafeArea> {
  public:
    void OnEnable() override { Apply(); }
    void Update() override;
    // Fits the rect to the safe area now.
    void Apply();

  private:
    uint64_t appliedAt_ = 0;  // the scene's canvas revision of the last fit
};

}  // namespace Pexlund::UI
