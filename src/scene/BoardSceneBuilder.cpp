#include "scene/BoardSceneBuilder.h"

namespace landmark {

void BoardSceneBuilder::Build(SceneContext& ctx) { (void)ctx; }

}  // namespace landmark
