/*
 * Declares a static entry point that builds into a caller's SceneContext.
 */
#pragma once
#include "scene/SceneContext.h"

namespace landmark {

class CratesSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
