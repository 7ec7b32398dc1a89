#pragma once
#include "scene/SceneContext.h"

namespace landmark {

// The main screen's look behind the game's own objects: background, bar backgrounds, frames.
class MainScreenDecorBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
