#pragma once
// The base of a component that the scene holds once and others reach through a shared field.
// The component registers itself in its engine's world in Awake and leaves it in OnDestroy
// when it is still the one registered (a duplicate destroyed later leaves the field alone).
// Each class names the field as its callers know it:
//
//     class GridManager : public lm::SharedInstance<GridManager> {
//       public:
//         static constexpr lm::Shared<GridManager> instance{"GridManager"};
//
// `GridManager::instance` reads the manager of the engine running the code. Asking for one that
// the scene did not make is a fault of the wiring: it is logged once by name and fails tests
// (World::ReportMissing), and reads nullptr, so `if (GridManager* grid = GridManager::instance)`
// skips the call. The few readers to whom "none" is a normal answer ask `find()` instead.
//
// A class that overrides Awake or OnDestroy calls SharedInstance::Awake() / OnDestroy() where
// the registration belongs.
#include "platform/Component.h"
#include "platform/World.h"

namespace lm {

template <class T>
class Shared {
  public:
    constexpr explicit Shared(const char* name) : name_(name) {}

    // The manager; nullptr (logged once) when the scene has none.
    T* get() const {
        World* world = CurrentWorld();
        T* found = world ? static_cast<T*>(world->shared(World::KeyOf<T>())) : nullptr;
        if (!found && world) world->ReportMissing(name_);
        return found;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    // The manager or nullptr, without a report: for a reader that works either way.
    T* find() const {
        World* world = CurrentWorld();
        return world ? static_cast<T*>(world->shared(World::KeyOf<T>())) : nullptr;
    }
    // Registers `t` (nullptr: none) in the world of t's engine (or of the running one). For a
    // manager that decides itself which of several copies is the one (kept across reloads).
    void set(T* t) const {
        World* world = t ? WorldOf(*t) : CurrentWorld();
        if (world) world->SetShared(World::KeyOf<T>(), t);
    }
    const char* name() const { return name_; }

  private:
    const char* name_;
};

template <class Self, class Base = Component>
class SharedInstance : public Behaviour<Self, Base> {
  public:
    void Awake() override {
        if (World* world = WorldOf(*this)) world->SetShared(World::KeyOf<Self>(), this);
    }
    void OnDestroy() override {
        World* world = WorldOf(*this);
        if (world && world->shared(World::KeyOf<Self>()) == this)
            world->SetShared(World::KeyOf<Self>(), nullptr);
    }
};

}  // namespace lm
