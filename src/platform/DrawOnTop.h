#pragma once
// Marks an object that is drawn after the rest of its canvas, with what its parents impose: a
// coin label hanging under one item still shows above the items that come after it. Such an
// object and its children take no pointer hits, so the hit test's order need not follow.
#include "platform/Component.h"

namespace lm {

class DrawOnTop : public Behaviour<DrawOnTop> {};

}  // namespace lm
