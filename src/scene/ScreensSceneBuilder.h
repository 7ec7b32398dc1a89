/*
 * Builds the screen stack's manager and the screens into the context.
 */
#pragma once
#include "scene/SceneContext.h"

namespace landmark {

class ScreensSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
