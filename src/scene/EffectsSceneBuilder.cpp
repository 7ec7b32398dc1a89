#include "scene/EffectsSceneBuilder.h"

namespace landmark {

void EffectsSceneBuilder::Build(SceneContext& ctx) { (void)ctx; }

}  // namespace landmark
