#pragma once
#include "scene/SceneContext.h"

namespace landmark {

// The main screen's bottom bar: store, shop, land fill, double coins, achievements, settings.
class BottomBarBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
