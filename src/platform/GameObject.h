#pragma once
// Scene objects: a named node of the scene tree with a rect transform and its components.
//
// Objects are created through the Scene (CreateObject, Instantiate) and owned by their parent.
// Destroying one (Scene::Destroy) detaches it at once and frees it at the end of the frame;
// handles to it (WeakRef) read empty from the moment of the call.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"

namespace lm {

class Graphic;
class Scene;

class GameObject final : public Object {
  public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    std::string name;

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    Scene* scene() const { return scene_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const {
        return i < children_.size() ? children_[i].get() : nullptr;
    }
    // Moves this object under newParent (nullptr: the scene root), at index (-1: last). The local
    // placement is kept, as for UI objects.
    void SetParent(GameObject* newParent, int index = -1);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const GameObject* ancestor) const;
    bool isSceneRoot() const { return isRoot_; }

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroyed() const { return !IsAlive(); }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // Lookups by kind are answered from a small per-object cache (misses included), since
        // the board asks the same questions of the same objects every frame; any change to the
        // component list clears it.
        const std::type_info* kind = &typeid(T);
        for (const auto& entry : lookupCache_)
            if (entry.first == kind) return static_cast<T*>(entry.second);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                found = t;
                break;
            }
        lookupCache_.emplace_back(kind, found);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        if (isRoot_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        return parent_ ? parent_->RememberedInParent<T>() : nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // What a canvas walk asks of every object, answered without a lookup per kind (most objects
    // hold none of these kinds): which kinds it holds, destroyed components aside, and its first
    // graphic. Worked out again on the first question after the component list changes.
    struct CanvasParts {
        enum Kind : uint8_t {
            kCanvas = 1,
            kGraphic = 2,
            kDrawOnTop = 4,
            kCanvasGroup = 8,
            kRectMask = 16,
            kSeveralGroupsOrMasks = 32,  // more than one CanvasGroup, or more than one RectMask2D
            kKnown = 128,
        };
        uint8_t kinds = 0;
        Graphic* graphic = nullptr;  // as GetComponent<Graphic>() finds it
    };
    const CanvasParts& canvasParts() const {
        if (!(canvasParts_.kinds & CanvasParts::kKnown)) FindCanvasParts();
        return canvasParts_;
    }

    // Moves whenever any object's components, parent or children (their order included)
    // change on this thread (engines sharing a thread only see it move more often): an answer about
    // an object's enclosing objects (GetComponentInParent) or about which object holds which
    // children holds while this number stands.
    static uint64_t HierarchyRevision() { return hierarchyRevision_; }

    // A child path "a/b/c" of direct children, inactive ones included.
    GameObject* FindChild(std::string_view path) const;
    // The first descendant (depth first) with this name, inactive ones included.
    GameObject* FindDescendant(std::string_view name) const;
    // Names from the scene root down to this object, joined by "/".
    std::string Path() const;

  private:
    friend class Scene;
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> c);
    void UpdateHierarchyActive(bool parentActive);
    void NotifyParentLayout();
    std::unique_ptr<GameObject> DetachFromParent();

    Scene* scene_;
    // Activity next to the placement: walks over many objects (hit tests, fits) read both.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    RectTransform rect_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool isRoot_ = false;
    bool keepAlive_ = false;
    bool destroying_ = false;
    mutable CanvasParts canvasParts_;
    void FindCanvasParts() const;
    mutable std::vector<std::pair<const std::type_info*, void*>> lookupCache_;
    // GetComponentInParent asked of the parent on behalf of its children: siblings (a board's
    // slots) share one climb while HierarchyRevision() stands.
    template <class T>
    T* RememberedInParent() const {
        if (inParentAt_ != hierarchyRevision_) {
            inParentCache_.clear();
            inParentAt_ = hierarchyRevision_;
        }
        const std::type_info* kind = &typeid(T);
        for (const auto& entry : inParentCache_)
            if (entry.first == kind) return static_cast<T*>(entry.second);
        T* found = GetComponentInParent<T>();
        inParentCache_.emplace_back(kind, found);
        return found;
    }
    mutable std::vector<std::pair<const std::type_info*, void*>> inParentCache_;
    mutable uint64_t inParentAt_ = 0;
    void ForgetLookups() {
        lookupCache_.clear();
        canvasParts_ = {};
        ++hierarchyRevision_;
    }
    static inline thread_local uint64_t hierarchyRevision_ = 1;
};

// During a template copy: the original of each object and component mapped to its copy.
class CloneMap {
  public:
    template <class T>
    T* Find(T* original) const {
        auto it = map_.find(static_cast<const Object*>(original));
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }
    // Points a reference into the copy when it pointed into the template; other references stay.
    template <class T>
    void Remap(WeakRef<T>& ref) const {
        if (T* raw = ref.unsafeRaw()) {
            auto it = map_.find(static_cast<const Object*>(raw));
            if (it != map_.end()) ref = static_cast<T*>(it->second);
        }
    }
    template <class T>
    void Remap(T*& ptr) const {
        ptr = Find(ptr);
    }
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace lm
