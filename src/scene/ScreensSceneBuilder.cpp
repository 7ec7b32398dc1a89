#include "scene/ScreensSceneBuilder.h"

namespace landmark {

void ScreensSceneBuilder::Build(SceneContext& ctx) { (void)ctx; }

}  // namespace landmark
