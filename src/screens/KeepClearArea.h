#pragma once
// Marks an area that overlays must leave free although it holds no control of its own (a board
// slot, where items are dropped and crates tapped). See KeepClearOfControls.
#include "platform/Component.h"

namespace Pexlund::UI {

class KeepClearArea : public lm::Behaviour<KeepClearArea> {};

}  // namespace Pexlund::UI
