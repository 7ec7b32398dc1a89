#pragma once
// Keeps every styled text of the scene (StyledText, templates included) at its style's sizes for
// the class of screen the canvas has: applied when the scene wakes and again whenever a change
// of the window's shape moves the canvas into another class. Texts are built at the phone's
// sizes, so on a phone nothing is touched.
#include <cstdint>

#include "platform/Component.h"
#include "screens/TypeScale.h"

namespace Pexlund::UI {

class ScreenTypeScale : public lm::Behaviour<ScreenTypeScale> {
  public:
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }
    // Applies the class of the present canvas now, if it changed.
    void Follow();
    ScreenClass screenClass() const { return applied_; }

  private:
    uint64_t seenRevision_ = ~uint64_t{0};
    ScreenClass applied_ = ScreenClass::Phone;
};

}  // namespace Pexlund::UI
