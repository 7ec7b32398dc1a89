/*
 * Entry point for building the top bar, effects, audio and level content.
 */
#pragma once
#include "scene/SceneContext.h"

namespace landmark {

class EffectsSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
