/*
 * Exposes one static build step that works on the caller's SceneContext.
 */
#pragma once
#include "scene/SceneContext.h"

namespace landmark {

class BoardSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
