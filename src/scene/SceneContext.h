#pragma once
// What the scene builders share while the scene is put together: the scene, the loaded data
// assets, the canvases, the main screen's regions, the screens by name and the objects one
// builder leaves for another (by name: "BoardGrid", "ItemTemplate", ...).
//
// Build order (GameScene): screens -> bottom bar -> board -> store and shop -> crates -> effects
// and levels -> tutorials.
//
// Canvases (sort order): Canvas_Main (0, the main screen), Canvas_Effects (5, flying effects),
// Canvas_Screens (10, every other screen), Canvas_Tutorial (20), Canvas_Services (40).
// Main screen regions, world space (1080 x 1920, y up), children of the "MainMenu" screen:
//   "TopBar"    y 1660..1920    coins, coins per second, level bar
//   "BoardArea" x 30..1050, y 560..1640   the board
//   "CrateArea" y 250..550      the crate button
//   "BottomBar" y 0..240        the feature buttons
#include <map>
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scene/DataAssets.h"

namespace landmark {

struct SceneContext {
    SceneContext(lm::Scene& s, const DataAssets& d, std::string dir)
        : scene(s), data(d), assetsDir(std::move(dir)) {}

    lm::Scene& scene;
    const DataAssets& data;
    std::string assetsDir;
    std::string remoteUrl;  // the remote-control service; "" none

    lm::GameObject* managers = nullptr;  // parent of the manager objects
    lm::GameObject* mainCanvas = nullptr;
    lm::GameObject* effectsCanvas = nullptr;
    lm::GameObject* screensCanvas = nullptr;
    lm::GameObject* tutorialCanvas = nullptr;
    lm::GameObject* servicesCanvas = nullptr;

    lm::GameObject* topBar = nullptr;
    lm::GameObject* boardArea = nullptr;
    lm::GameObject* crateArea = nullptr;
    lm::GameObject* bottomBar = nullptr;

    std::map<std::string, lm::GameObject*, std::less<>> screens;  // by ScreenName's name
    std::map<std::string, lm::GameObject*, std::less<>> named;

    lm::GameObject* Screen(std::string_view name) const {
        auto it = screens.find(name);
        return it == screens.end() ? nullptr : it->second;
    }
    lm::GameObject* Get(std::string_view name) const {
        auto it = named.find(name);
        return it == named.end() ? nullptr : it->second;
    }
    void Put(std::string name, lm::GameObject* object) { named[std::move(name)] = object; }
};

}  // namespace landmark
