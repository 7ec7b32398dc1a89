/*
 * Builds both tutorials' panels and their manager once the targeted buttons exist.
 */
#pragma once
#include "scene/SceneContext.h"

namespace landmark {

class TutorialSceneBuilder {
  public:
    static void Build(SceneContext& ctx);
};

}  // namespace landmark
