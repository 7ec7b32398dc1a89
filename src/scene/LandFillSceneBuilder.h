#pragma once
#include "scene/SceneContext.h"

namespace landmark {

// The land-fill stock's manager, bound to the label on the bottom bar's land-fill button, and
// the AutoLandFill screen's offer of more fills for a video ("Button_Watch").
class LandFillSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
