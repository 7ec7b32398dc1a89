#pragma once
// The engine: owns the scene, the platform services, time, routines, tweens, layout and input,
// and runs frames in a fixed order:
//   input -> HTTP answers, notification outcomes -> starts -> updates -> routines and repeating
//   invocations -> tweens -> layout -> deferred destroys (and a requested scene reload) ->
//   preference-store commit.
// Rendering is the backend's business after Frame() returns. The game reaches the engine running
// it through Engine::Get(): the one building, running a frame or being torn down on this thread,
// else the last one made on this thread. Several engines may live in one process (on one thread
// or on several); each runs on the thread that made it and shares nothing with the others.
#include <functional>
#include <memory>
#include <vector>

#include "platform/EventSystem.h"
#include "platform/PlatformServices.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Viewport.h"
#include "platform/World.h"

namespace lm {

class Tween;
class LayoutGroup;
class RoutineScheduler;

class Engine {
  public:
    explicit Engine(PlatformServices services);
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    // Makes an engine the current one of this thread while it stands.
    class Running {
      public:
        explicit Running(Engine* engine);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

      private:
        Engine* saved_;
    };

    Scene& scene() { return *scene_; }
    EventSystem& events() { return *events_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Viewport& viewport() { return viewport_; }
    RoutineScheduler& routines() { return *routines_; }
    World& world() { return world_; }

    PreferenceStore& prefs() { return *services_.prefs; }
    DeviceClock& clock() { return *services_.clock; }
    RandomSource& random() { return *services_.random; }
    AudioDevice& audio() { return *services_.audio; }
    Analytics& analytics() { return *services_.analytics; }
    PlatformServices& services() { return services_; }

    // The scene content: called by LoadScene and by every scene reload.
    void SetSceneBuilder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
    void LoadScene();
    // Reloads the scene at the end of the current frame (objects kept alive stay).
    void RequestSceneReload() { reloadRequested_ = true; }

    // Runs one frame of the given real duration in seconds.
    void Frame(double unscaledSeconds);
    // The application goes to the background (true) or returns (false).
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }

    // Called by components and widgets.
    void RegisterTween(Tween* t);
    void UnregisterTween(Tween* t);
    void RegisterLayout(LayoutGroup* g);
    void UnregisterLayout(LayoutGroup* g);
    void RunLayout();  // the layout pass, also usable outside a frame (tests, set-up)
    // Gives the scene the viewport's canvas and safe area (each frame does it first).
    void SyncCanvas();

    // Reduced motion: looping tweens stand still at their end and the others run three times
    // as fast (the player's setting, applied by the game). The platform's own preference (the
    // browser's prefers-reduced-motion) is kept beside it for the game to read.
    bool reducedMotion() const { return reducedMotion_; }
    void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool platformPrefersReducedMotion() const { return platformPrefersReducedMotion_; }
    void SetPlatformPrefersReducedMotion(bool reduced) { platformPrefersReducedMotion_ = reduced; }

    // Lifecycle plumbing for GameObject and Scene.
    void ComponentBecameActive(Component* c);
    void ComponentBecameInactive(Component* c, bool objectDeactivated);
    void ComponentDestroyed(Component* c);

  private:
    void RunStarts();
    void RunUpdates();
    void RunTweens();
    void AddToUpdates(Component* c);
    void RemoveFromUpdates(Component* c);

    PlatformServices services_;
    World world_;
    TimeState time_;
    Viewport viewport_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<Scene> scene_;
    std::function<void(Scene&)> builder_;
    std::vector<WeakRef<Component>> startQueue_;
    std::vector<Component*> updates_;
    std::vector<Tween*> tweens_;
    std::vector<LayoutGroup*> layouts_;
    bool reloadRequested_ = false;
    bool reducedMotion_ = false;
    bool platformPrefersReducedMotion_ = false;
    bool paused_ = false;
};

// Static access to the store, the random source and the log in the engine's style of use.
class PlayerPrefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Engine::Get().prefs().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0) {
        return Engine::Get().prefs().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Engine::Get().prefs().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) {
        Engine::Get().prefs().SetInt(key, value);
    }
    static void SetFloat(std::string_view key, float value) {
        Engine::Get().prefs().SetFloat(key, value);
    }
    static void SetString(std::string_view key, std::string_view value) {
        Engine::Get().prefs().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Engine::Get().prefs().HasKey(key); }
    // A boolean stored by presence: 1 written for true, the key deleted for false.
    static void SetFlag(std::string_view key, bool value) {
        if (value)
            SetInt(key, 1);
        else
            DeleteKey(key);
    }
    static void DeleteKey(std::string_view key) { Engine::Get().prefs().DeleteKey(key); }
    static void DeleteAll() { Engine::Get().prefs().DeleteAll(); }
    static uint64_t IntRevision() { return Engine::Get().prefs().IntRevision(); }
    static uint64_t Revision() { return Engine::Get().prefs().Revision(); }
};

class Random {
  public:
    static float Range(float min, float max) { return Engine::Get().random().Range(min, max); }
    static int Range(int min, int max) { return Engine::Get().random().Range(min, max); }
};

}  // namespace lm
