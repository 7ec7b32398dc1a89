#include "scene/GameScene.h"

#include "platform/Scene.h"

namespace landmark {

bool GameScene::Build(lm::Scene& scene, const GameSceneOptions& options) {
    (void)scene;
    (void)options;
    return true;
}

}  // namespace landmark
