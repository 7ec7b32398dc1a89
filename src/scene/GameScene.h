#pragma once
// The scene content of the game: builds every object, screen, template and wiring, as a scene
// file of an editor would hold them. The same scene runs in the window, the simulator and tests.
#include <string>

#include "platform/Viewport.h"

namespace lm {
class Scene;
}

namespace landmark {

class DataAssets;

struct GameSceneOptions {
    std::string assetsDir;       // empty: located at run time
    std::string projectFile;     // the theme's project description; empty: the shipped one
    bool deviceIdScene = false;  // the test scene with the device identifier instead
    // The remote-control service's address ("http://127.0.0.1:8080"); empty: none, the
    // exchange fails at once as when offline.
    std::string remoteUrl;
    // The screen the scene is first laid out for (window pixels; 0: the engine's default) and
    // the platform's safe-area insets on it. The front end updates both while the game runs.
    int windowWidth = 0, windowHeight = 0;
    lm::Insets safeArea;
    // The platform asks for less motion on screen (the browser's prefers-reduced-motion); the
    // player's own setting, once made, comes first.
    bool platformPrefersReducedMotion = false;
};

class GameScene {
  public:
    // Builds the whole scene into `scene`. Returns false (with a log line naming the file and
    // field, also given in `error`) when the data assets cannot be loaded; the scene then holds
    // only an error screen.
    static bool Build(lm::Scene& scene, const GameSceneOptions& options = {},
                      std::string* error = nullptr);
    // Loads the data assets Build uses, unless they are loaded already (Build calls it; a front
    // end may call it earlier, with the engine current). False, with `error`, when they cannot
    // be read.
    static bool LoadAssets(const GameSceneOptions& options, std::string* error = nullptr);
    // The data assets the scene was last built from (loaded once, kept for the game's life).
    static const DataAssets* Assets();

  private:
    static std::string& loadedFrom();
};

}  // namespace landmark
