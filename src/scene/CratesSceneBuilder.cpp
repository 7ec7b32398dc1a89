#include "scene/CratesSceneBuilder.h"

namespace landmark {

void CratesSceneBuilder::Build(SceneContext& ctx) { (void)ctx; }

}  // namespace landmark
