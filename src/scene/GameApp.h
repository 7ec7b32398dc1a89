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
    bool sceneOk_ = false;
    std::string sceneError_;
};

}  // namespace landmark
