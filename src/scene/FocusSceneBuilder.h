#pragma once
#include "scene/SceneContext.h"

namespace landmark {

// Keyboard and game-pad play: the focus navigator (a manager), its ring on a canvas above all
// others, the board's key play (BoardKeys, beside the GridManager) and a SlotFocus on every
// board slot. Hidden tap areas (the settings' corners) are left out of the focus.
class FocusSceneBuilder {
  public:
    static constexpr int kRingSortOrder = 1000;
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
