#include "scene/GameApp.h"

#include "scene/DeviceIdScene.h"

namespace landmark {

GameApp::GameApp(lm::PlatformServices services, GameSceneOptions options)
    : engine_(std::make_unique<lm::Engine>(std::move(services))) {
    // Laid out for the screen from the start: what is placed while the scene is built sees it.
    if (options.windowWidth > 0 && options.windowHeight > 0)
        engine_->viewport().SetWindowSize(options.windowWidth, options.windowHeight);
    engine_->viewport().SetSafeAreaInsets(options.safeArea);
    engine_->SetSceneBuilder([this, options](lm::Scene& scene) {
        sceneError_.clear();
        sceneOk_ = options.deviceIdScene ? DeviceIdScene::Build(scene)
                                         : GameScene::Build(scene, options, &sceneError_);
    });
    engine_->LoadScene();
}

GameApp::~GameApp() {
    engine_.reset();
}

}  // namespace landmark
