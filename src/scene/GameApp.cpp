/*
 * Creates the engine and gives it a builder that makes either the device test scene or the game.
 */
#include "scene/GameApp.h"

#include "scene/DeviceIdScene.h"

namespace landmark {

GameApp::GameApp(lm::PlatformServices services, GameSceneOptions options)
    : engine_(std::make_unique<lm::Engine>(std::move(services))) {
    // Set before LoadScene, which needs it. The builder clears the old error first, so a
    // successful rebuild leaves none behind.
    engine_->SetSceneBuilder([this, options](lm::Scene& scene) {
        sceneError_.clear();
        sceneOk_ = options.deviceIdScene ? DeviceIdScene::Build(scene)
                                         : GameScene::Build(scene, options, &sceneError_);
    });
    engine_->LoadScene();
}

GameApp::~GameApp() {
    // Members are destroyed in reverse order, so without this sceneError_ would go before the
    // engine whose builder writes to it.
    engine_.reset();
}

}  // namespace landmark
