#pragma once
// The scene: the tree of objects under an invisible root, plus a second root for objects kept
// alive across scene reloads. Creates, copies, finds and destroys objects.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace lm {

class Engine;

class Scene {
  public:
    explicit Scene(Engine* engine);
    ~Scene();
    Scene(const Scene&) = delete;

    Engine* engine() const { return engine_; }
    GameObject* root() const { return root_.get(); }
    GameObject* persistentRoot() const { return persistentRoot_.get(); }

    // A new active object under parent (nullptr: the scene root), last among its siblings.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A deep copy of original (objects, components and their configured values) under parent.
    // The copy's top object is named original.name + "(Clone)". Its components get Awake and
    // OnEnable before this returns when the copy is active.
    GameObject* Instantiate(const GameObject& original, GameObject* parent);
    // Detaches at once and frees at the end of the frame. Safe on an already destroyed object.
    void Destroy(GameObject* object);
    void Destroy(GameObject* object, float delaySeconds);
    // Destroys one component (OnDisable, OnDestroy); freed at the end of the frame.
    void DestroyComponent(Component* component);
    // Moves a root object to the keep-alive root: it survives scene reloads.
    void DontDestroyOnLoad(GameObject* object);

    // An active object by name (any depth) or by path "a/b/c" from a root object.
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : {root_.get(), persistentRoot_.get()})
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        root_->GetComponentsInChildren<T>(out, includeInactive);
        persistentRoot_->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // While a build batch is open, Awake and OnEnable of new components wait; closing the
    // outermost batch runs every pending Awake, then every pending OnEnable, in creation order.
    // Scene content is built inside a batch so that it can be configured before it wakes.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Frees what was destroyed this frame (the engine calls it at the end of the frame).
    void CollectGarbage();
    void ProcessDelayedDestroys(double now);
    // Destroys every object except the kept-alive ones.
    void DestroyAll();

    // The rect the root objects are placed in (the canvas in world units, see Viewport) and the
    // part of it inside the screen's safe area. The engine keeps them to its viewport.
    const Rect& canvasRect() const { return canvasRect_; }
    const Rect& safeRect() const { return safeRect_; }
    // Moves on whenever either rect changes (for what remembers geometry).
    uint64_t canvasRevision() const { return canvasRevision_; }
    void SetCanvas(const Rect& canvas, const Rect& safe) {
        if (canvas == canvasRect_ && safe == safeRect_) return;
        canvasRect_ = canvas;
        safeRect_ = safe;
        ++canvasRevision_;
    }

  private:
    friend class GameObject;
    friend class Engine;
    void DestroyRecursive(GameObject* object);
    std::unique_ptr<GameObject> CloneTree(const GameObject& original, CloneMap& map,
                                          std::vector<Component*>& clonedComponents);

    Engine* engine_;
    Rect canvasRect_{0, 0, kReferenceWidth, kReferenceHeight};
    Rect safeRect_{0, 0, kReferenceWidth, kReferenceHeight};
    uint64_t canvasRevision_ = 1;
    std::unique_ptr<GameObject> root_;
    std::unique_ptr<GameObject> persistentRoot_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<WeakRef<Component>> pendingAwake_;
    struct DelayedDestroy {
        WeakRef<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayed_;
    int buildDepth_ = 0;
};

}  // namespace lm
