/*
 * Owns the engine and gives it a callback that builds either the device id scene or the game,
 * recording the result in sceneOk_ and sceneError_. The callback is registered in the constructor,
 * before LoadScene is called.
 */
#include "scene/GameApp.h"

#include "scene/DeviceIdScene.h"

namespace landmark {

GameApp::GameApp(lm::PlatformServices services, GameSceneOptions options)
    : GameApp(std::move(services), std::move(options), BuildLater{}) {
    BuildScene();
}

GameApp::GameApp(lm::PlatformServices services, GameSceneOptions options, BuildLater)
    : engine_(std::make_unique<lm::Engine>(std::move(services))), options_(std::move(options)) {
    // Read from the member, because the parameter has been moved from by now.
    const GameSceneOptions& o = options_;
    // Laid out for the screen from the start: what is placed while the scene is built sees it.
    if (o.windowWidth > 0 && o.windowHeight > 0)
        engine_->viewport().SetWindowSize(o.windowWidth, o.windowHeight);
    engine_->viewport().SetSafeAreaInsets(o.safeArea);
    engine_->SetPlatformPrefersReducedMotion(o.platformPrefersReducedMotion);
    engine_->SetSceneBuilder([this](lm::Scene& scene) {
        sceneError_.clear();
        sceneOk_ = options_.deviceIdScene ? DeviceIdScene::Build(scene)
                                          : GameScene::Build(scene, options_, &sceneError_);
    });
}

void GameApp::LoadAssets() {
    if (options_.deviceIdScene) return;
    // GameScene keeps its data in the current world, so this engine is made the running one while
    // loading.
    lm::Engine::Running running(engine_.get());
    GameScene::LoadAssets(options_);
}

void GameApp::BuildScene() {
    engine_->LoadScene();
}

GameApp::~GameApp() {
    // The engine goes first, while the members its scene callback uses still exist.
    engine_.reset();
}

}  // namespace landmark
