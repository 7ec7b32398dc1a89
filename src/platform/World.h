#pragma once
// What one engine holds for the game besides its scene: the managers' shared instances, the
// state that classes would otherwise keep in statics (a drag in progress, a cache, a counter),
// and the record of managers asked for but not made. Each engine has its own world, so two
// engines in one process (tests in parallel, a sweep on threads, a browser host) never meet.
//
// The code reaches the world of the engine that is running it: an engine is "current" on its
// thread while it builds, runs a frame or is torn down, and otherwise the last engine made on
// that thread is (see Engine::TryGet).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

class Component;

class World {
  public:
    // A small number per type, the same in every world (assigned at first use).
    template <class T>
    static size_t KeyOf() {
        static const size_t key = NextKey();
        return key;
    }

    Component* shared(size_t key) const { return key < shared_.size() ? shared_[key] : nullptr; }
    void SetShared(size_t key, Component* component);

    // This world's one T, made on first use and kept for the world's life.
    template <class T>
    T& Local() {
        const size_t key = KeyOf<T>();
        if (key >= locals_.size()) locals_.resize(key + 1);
        if (!locals_[key]) locals_[key] = std::make_shared<T>();
        return *static_cast<T*>(locals_[key].get());
    }

    // A manager that the code asked for is not in this scene: a fault of the wiring. Logged
    // once per name (and reported to the handler, which fails a test), except while quiet.
    void ReportMissing(std::string_view name);
    // Quiet while the scene's objects wake (their Awake and OnEnable calls run in no order
    // across managers) and while it is torn down (managers go one by one): asking and finding
    // nothing is by design then.
    // A scene made without this manager on purpose (a test of one part): asking finds nothing
    // and says nothing.
    void LeaveOut(std::string_view name) { leftOut_.emplace_back(name); }
    void BeginQuiet() { ++quiet_; }
    void EndQuiet() { --quiet_; }
    const std::vector<std::string>& missing() const { return missing_; }

    // Called with the name of every missing manager reported (tests fail on it). Set before
    // any engine runs; returns the handler it replaces.
    using MissingHandler = void (*)(std::string_view name);
    static MissingHandler SetMissingHandler(MissingHandler handler);

  private:
    static size_t NextKey();
    std::vector<Component*> shared_;
    std::vector<std::shared_ptr<void>> locals_;
    std::vector<std::string> missing_;
    std::vector<std::string> leftOut_;
    int quiet_ = 0;
};

// The world of the engine running the calling code; nullptr when no engine is.
World* CurrentWorld();
// The same for code that runs only inside an engine (asserted).
World& TheWorld();
// The running engine's T; outside any engine (a tool, a test of one part) the thread's own.
template <class T>
T& CurrentLocal() {
    if (World* world = CurrentWorld()) return world->Local<T>();
    // Kept to the end of the thread's life and past it (an engine held in a static is torn
    // down at exit, after the thread's thread_local objects).
    static thread_local T* own = new T();
    return *own;
}
// The world of the engine whose scene holds this component (the current one if it has none).
World* WorldOf(const Component& component);

}  // namespace lm
