#include "scene/MainScreenDecorBuilder.h"

namespace landmark {

void MainScreenDecorBuilder::Build(SceneContext& ctx) { (void)ctx; }

}  // namespace landmark
