#pragma once
// One running game: an engine on the given platform services with the game's scene loaded.
// The window front end, the simulator and the tests all run the game through this.
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "scene/GameScene.h"

namespace landmark {

class GameApp {
  public:
    GameApp(lm::PlatformServices services, GameSceneOptions options = {});
    // The engine only, for a front end that must not block for the whole start (the browser
    // page runs each step in a task of its own): then LoadAssets() (optional) and BuildScene(),
    // at times of its choosing, before the first frame.
    struct BuildLater {};
    GameApp(lm::PlatformServices services, GameSceneOptions options, BuildLater);
    // Reads the data files the scene is built from (a failure is reported by BuildScene).
    void LoadAssets();
    void BuildScene();
    ~GameApp();
    GameApp(const GameApp&) = delete;

    lm::Engine& engine() { return *engine_; }
    lm::Scene& scene() { return engine_->scene(); }
    // False when the data assets could not be loaded; sceneError() says why (so does the log).
    bool sceneOk() const { return sceneOk_; }
    const std::string& sceneError() const { return sceneError_; }
    void Frame(double seconds) { engine_->Frame(seconds); }

  private:
    std::unique_ptr<lm::Engine> engine_;
    GameSceneOptions options_;
    bool sceneOk_ = false;
    std::string sceneError_;
};

}  // namespace landmark
