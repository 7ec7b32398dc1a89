#pragma once
// Keeps this object's rect around the shown children of another object, plus a margin: a frame
// behind a grid whose rows come and go. The frame's parent is taken as unrotated and unscaled,
// as layout regions are. With no shown child the rect is left as it is.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace lm {

class FitToChildren : public Behaviour<FitToChildren> {
  public:
    WeakRef<GameObject> target;
    float marginLeft = 0, marginBottom = 0, marginRight = 0, marginTop = 0;

    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace lm
