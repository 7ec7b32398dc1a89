#pragma once
// Shows another image's fill amount with a short ease instead of a jump: a bar that fills
// smoothly when points arrive. Falling back (a bar that starts over) follows at once. The image
// it follows keeps the exact value for whoever reads it; this one is what is drawn.
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"

namespace lm {

class FillFollow : public Behaviour<FillFollow> {
  public:
    WeakRef<Image> source;
    float rate = 7;  // share of the remaining distance covered per second (exponential ease)

    void OnEnable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;
    // One step of the ease over dt seconds, from `shown` toward `target`.
    static float Step(float shown, float target, float dt, float rate);
};

}  // namespace lm
