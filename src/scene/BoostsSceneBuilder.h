/*
 * Builds the coin boost manager, its badges and its screens' content.
 */
#pragma once
#include "scene/SceneContext.h"

namespace landmark {

class BoostsSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
