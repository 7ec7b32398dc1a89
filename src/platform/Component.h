#pragma once
// Components: the behaviour attached to scene objects, with the engine's lifecycle.
//
// Lifecycle, as the engine calls it:
//   Awake       once, when the object is first active in the hierarchy (at AddComponent or
//               copy if it is active then), whether or not the component is enabled;
//   OnEnable    each time the component becomes enabled and its object active in the hierarchy;
//   Start       once, before the first Update, in the starts phase of a frame;
//   Update      each frame while enabled and active (only for classes that define Update);
//   OnDisable   when it stops being enabled and active (also before destruction);
//   OnApplicationPause(true/false)  when the application goes to the background and back;
//   OnDestroy   once, when its object (or the component) is destroyed.
// Deactivating an object stops its components' routines; destroying it also ends their
// repeating invocations.
//
// Concrete components derive from Behaviour<Self> (or Behaviour<Self, Base>), which supplies
// the copy used by template instantiation: a copy keeps every configured field and starts with
// fresh runtime state. Components that hold references to objects inside their own template
// override RemapReferences so that a copy points into the copy.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace lm {

class GameObject;
class RectTransform;
class CloneMap;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    RectTransform& rect() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnDestroy() {}

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void RemapReferences(const CloneMap& map) {}

    // Runs the routine up to its first wait now; then once per frame until it ends.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    // Calls fn after delay seconds (scaled), then every period seconds; ends with the object.
    RoutineId InvokeRepeating(std::function<void()> fn, float delay, float period);
    RoutineId Invoke(std::function<void()> fn, float delay);
    void CancelInvoke();

    template <class T>
    T* GetComponent() const;

    // Engine bookkeeping.
    bool wantsUpdate() const { return wantsUpdate_; }

  protected:
    bool wantsUpdate_ = false;

  private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
    bool destroyed_ = false;
    bool startQueued_ = false;
    int updateIndex_ = -1;
    std::vector<RoutineId> routines_;
};

// CRTP base of concrete components: supplies Clone and detects whether Self defines Update.
template <class Self, class Base = Component>
class Behaviour : public Base {
  public:
    Behaviour() { this->wantsUpdate_ = this->wantsUpdate_ || DefinesUpdate(); }
    Behaviour(const Behaviour& o) : Base(o) { this->wantsUpdate_ = o.wantsUpdate_; }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }

  private:
    static constexpr bool DefinesUpdate() {
        return !std::is_same_v<decltype(&Self::Update), void (Component::*)()>;
    }
};

}  // namespace lm
