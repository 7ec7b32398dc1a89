/*
 * Builds, copies, searches and tears down the object tree, and controls when components wake and
 * when memory is released. Copying clones the whole tree first, then redirects its references,
 * then activates it inside a build batch, and closing the outermost batch runs the queued
 * wake-ups. Destroying runs the callbacks and unlinks the object at once, but ownership passes to
 * a graveyard that CollectGarbage empties later, so pointers still in use further up the call
 * stack stay valid until then.
 */
#include "platform/Scene.h"

#include "platform/Engine.h"
#include "platform/Guarded.h"
#include "platform/Log.h"

namespace lm {

// The roots have no parent to take an active state from, so it is set by hand; CreateObject copies
// it downwards, and new objects would otherwise not start active.
Scene::Scene(Engine* engine) : engine_(engine) {
    root_ = std::make_unique<GameObject>(this, "SceneRoot");
    root_->isRoot_ = true;
    root_->activeInHierarchy_ = true;
    persistentRoot_ = std::make_unique<GameObject>(this, "KeepAlive");
    persistentRoot_->isRoot_ = true;
    persistentRoot_->activeInHierarchy_ = true;
}

// DestroyAll spares the kept-alive objects, so they go second. The loop runs backwards because
// Destroy takes the child off the list being walked.
Scene::~Scene() {
    DestroyAll();
    for (size_t i = persistentRoot_->childCount(); i-- > 0;) Destroy(persistentRoot_->child(i));
    CollectGarbage();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    if (!parent) parent = root_.get();
    auto go = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = go.get();
    raw->parent_ = parent;
    // The constructor does not set keepAlive_ on the keep-alive root, so its direct children are
    // recognised by pointer.
    raw->keepAlive_ = parent->keepAlive_ || parent == persistentRoot_.get();
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(go));
    raw->NotifyParentLayout();
    return raw;
}

std::unique_ptr<GameObject> Scene::CloneTree(const GameObject& original, CloneMap& map,
                                             std::vector<Component*>& cloned) {
    auto copy = std::make_unique<GameObject>(this, original.name);
    copy->rect_ = original.rect_;
    copy->activeSelf_ = original.activeSelf_;
    map.Add(&original, copy.get());
    for (const auto& c : original.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->owner_ = copy.get();
        copy->ForgetLookups();
        map.Add(c.get(), cc.get());
        cloned.push_back(cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& ch : original.children_) {
        if (ch->isDestroyed()) continue;
        std::unique_ptr<GameObject> cch = CloneTree(*ch, map, cloned);
        cch->parent_ = copy.get();
        copy->children_.push_back(std::move(cch));
    }
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
    if (!parent) parent = root_.get();
    CloneMap map;
    std::vector<Component*> cloned;
    std::unique_ptr<GameObject> copy = CloneTree(original, map, cloned);
    // Waits until the whole tree is cloned: a component may refer to an object that comes later in
    // the walk and would not be in the map yet.
    for (Component* c : cloned) c->RemapReferences(map);
    copy->name = original.name + "(Clone)";
    GameObject* raw = copy.get();
    raw->parent_ = parent;
    parent->children_.push_back(std::move(copy));
    raw->NotifyParentLayout();
    // If a batch is already open, the EndBuild below only lowers the depth, and the copy wakes
    // when the outermost batch closes.
    BeginBuild();
    raw->UpdateHierarchyActive(parent->activeInHierarchy_);
    EndBuild();
    return raw;
}

void Scene::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    World* world = engine_ ? &engine_->world() : nullptr;
    if (world) world->BeginQuiet();  // managers wake in no fixed order
    // Callbacks may queue more components. Swapping the list out keeps the iteration valid, and
    // the additions form the next round. References are looked up again in each loop because a
    // callback may have destroyed a later component.
    while (!pendingAwake_.empty()) {
        std::vector<WeakRef<Component>> batch;
        batch.swap(pendingAwake_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (c && !c->awoken_ && c->owner_ && c->owner_->activeInHierarchy()) {
                c->awoken_ = true;
                Guarded("Awake", c, [c] { c->Awake(); });
            }
        }
        for (auto& ref : batch)
            if (Component* c = ref.get()) engine_->ComponentBecameActive(c);
    }
    if (world) world->EndQuiet();
}

void Scene::DestroyRecursive(GameObject* object) {
    for (size_t i = 0; i < object->components_.size(); ++i) {  // OnDestroy may add components
        Component* c = object->components_[i].get();
        if (c->destroyed_) continue;
        // Set before OnDestroy, so that a DestroyComponent call on the same component from inside
        // the callback returns early.
        c->destroyed_ = true;
        object->ForgetLookups();
        if (c->awoken_) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
        engine_->ComponentDestroyed(c);
        c->MarkDead();
    }
    for (size_t i = 0; i < object->children_.size(); ++i)
        DestroyRecursive(object->children_[i].get());
    object->MarkDead();
}

void Scene::Destroy(GameObject* object) {
    // isDestroyed() turns true only at the end of DestroyRecursive; destroying_ covers the time
    // before, when a callback may ask to destroy the same object again.
    if (!object || object->isRoot_ || object->isDestroyed() || object->destroying_) return;
    object->destroying_ = true;
    // Deactivation comes first, while the subtree is still whole and no OnDestroy has run.
    if (object->activeInHierarchy_) object->UpdateHierarchyActive(false);
    DestroyRecursive(object);
    if (std::unique_ptr<GameObject> detached = object->DetachFromParent())
        graveyard_.push_back(std::move(detached));
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    delayed_.push_back({object, engine_->time().time + delaySeconds});
}

void Scene::ProcessDelayedDestroys(double now) {
    for (size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due <= now) {
            GameObject* o = delayed_[i].object.get();
            // Removed before Destroy runs, since callbacks may append to delayed_. The index stays
            // put because the next entry has moved into this place. An object that died earlier
            // gives null, which Destroy ignores.
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
            Destroy(o);
        } else {
            ++i;
        }
    }
}

void Scene::DestroyComponent(Component* c) {
    if (!c || c->destroyed_ || !c->owner_) return;
    if (c->enabledCalled_) engine_->ComponentBecameInactive(c, true);
    c->destroyed_ = true;
    c->owner_->ForgetLookups();
    if (c->awoken_) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
    engine_->ComponentDestroyed(c);
    c->MarkDead();
    auto& comps = c->owner_->components_;
    // Searched for only now, as OnDestroy may have changed the list and any earlier position could
    // be wrong.
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            componentGraveyard_.push_back(std::move(*it));
            comps.erase(it);
            break;
        }
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->isDestroyed()) return;
    if (object->parent_ != root_.get()) {
        Log::Warning("Only root objects can be kept alive across scene loads: '" + object->name +
                     "'");
        return;
    }
    object->keepAlive_ = true;
    object->SetParent(persistentRoot_.get());
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        size_t slash = nameOrPath.find('/');
        std::string_view first = nameOrPath.substr(0, slash);
        // For "a/b/c", a top-level "a" is matched and FindChild gets "b/c"; if that fails, the
        // search goes on to the next active "a".
        for (GameObject* r : {root_.get(), persistentRoot_.get()})
            for (auto& ch : r->children_)
                if (ch->name == first && ch->activeInHierarchy_)
                    if (GameObject* g = ch->FindChild(nameOrPath.substr(slash + 1));
                        g && g->activeInHierarchy_)
                        return g;
        return nullptr;
    }
    std::vector<const GameObject*> stack;
    // The stack pops the last entry first, so the scene's tree is searched before the kept-alive
    // one. Children are pushed in reverse for the same reason, giving parent first, then siblings
    // in order. An inactive object hides its whole subtree.
    for (GameObject* r : {persistentRoot_.get(), root_.get()}) stack.push_back(r);
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        for (size_t i = o->children_.size(); i-- > 0;) {
            const GameObject* ch = o->children_[i].get();
            if (!ch->activeInHierarchy_) continue;
            stack.push_back(ch);
        }
        if (!o->isRoot_ && o->name == nameOrPath) return const_cast<GameObject*>(o);
    }
    return nullptr;
}

void Scene::CollectGarbage() {
    // Freeing may run destructors that destroy nothing further; loop in case they do.
    while (!graveyard_.empty() || !componentGraveyard_.empty()) {
        // Moved into locals so that a destructor adding to a graveyard does not alter the vector
        // being freed; the loop then picks up the addition.
        auto objects = std::move(graveyard_);
        auto comps = std::move(componentGraveyard_);
        graveyard_.clear();
        componentGraveyard_.clear();
    }
}

void Scene::DestroyAll() {
    for (size_t i = root_->childCount(); i-- > 0;) Destroy(root_->child(i));
}

}  // namespace lm
