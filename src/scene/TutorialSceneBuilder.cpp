#include "scene/TutorialSceneBuilder.h"

namespace landmark {

void TutorialSceneBuilder::Build(SceneContext& ctx) { (void)ctx; }

}  // namespace landmark
