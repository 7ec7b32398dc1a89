#pragma once
// Clips drawing and hits of the subtree to this object's world rect (scroll view viewports).
#include "platform/Component.h"

namespace lm {

class RectMask2D : public Behaviour<RectMask2D> {};

}  // namespace lm
