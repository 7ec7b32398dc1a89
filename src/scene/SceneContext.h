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
// Main screen regions, children of the "MainMenu" screen (which keeps to the safe area); the
// heights as on the 1080 x 1920 reference canvas, y up:
//   "TopBand"   the full width, 260 high, pinned to the top: the top bar's band
//   "TopBar"    1080 x 260 in the middle of the band: coins, coins per second, level bar
//   "BoardArea" 30 in from the sides, between 560 above the bottom and 280 below the top: the
//               board (x 30..1050, y 560..1640 on the reference canvas)
//   "CrateArea" the full width, 250..550 above the bottom: the crate button
//   "BottomBar" the full width, 240 high, pinned to the bottom: the feature buttons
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

    static constexpr float kTopBarHeight = 260;
    static constexpr float kBottomBarHeight = 240;
    static constexpr lm::Vec2 kBoardAreaOnReference{1020, 1080};  // the board's room at 16:9
    // A crate's picture is inset by this part of its cell on each side, so that raised to its
    // resting height and at the top of its wobble it stays inside the slot's frame.
    static constexpr float kCrateInset = 0.1f;

    lm::GameObject* topBand = nullptr;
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
