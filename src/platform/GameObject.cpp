/*
 * Keeps the scene tree: parents own their children, and each object carries an activity state
 * derived from its own switch, its parent's state and being alive. Changes of shape pass through
 * DetachFromParent, SetParent and SetSiblingIndex, which call NotifyParentLayout to move the
 * shared revision and mark the parent's layout groups dirty. Changes of activity run down the tree
 * through UpdateHierarchyActive, which tells the engine about components before it goes on to the
 * children. The finders and Path read the tree without changing it.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/DrawOnTop.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectMask2D.h"
#include "platform/Scene.h"

namespace lm {
namespace {

// The raw pointers of a list of owned things, copied on the stack when they are few (opening a
// screen switches hundreds of objects on, each with a few components and children).
template <class T>
class Snapshot {
  public:
    template <class Owners>
    explicit Snapshot(const Owners& owners) : size_(owners.size()) {
        T* out = local_;
        // Up to eight pointers stay in local_; a ninth moves the whole list to the heap.
        if (size_ > kLocal) {
            heap_.resize(size_);
            out = heap_.data();
        }
        for (size_t i = 0; i < size_; ++i) out[i] = owners[i].get();
        data_ = out;
    }
    // data_ may point into this object's own local_, so a member-wise copy would point into the
    // original's storage.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

  private:
    static constexpr size_t kLocal = 8;
    T local_[kLocal];
    std::vector<T> heap_;
    size_t size_;
    const T* data_ = nullptr;
};

}  // namespace

GameObject::GameObject(Scene* scene, std::string name_)
    : name(std::move(name_)), scene_(scene), rect_(this) {}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    // Remembered misses must go before the engine hears of the component, or a callback looking it
    // up could still be told it is absent. On an inactive object the engine is told later, by
    // UpdateHierarchyActive.
    ForgetLookups();
    if (activeInHierarchy_ && scene_) scene_->engine()->ComponentBecameActive(raw);
}

void GameObject::FindCanvasParts() const {
    CanvasParts parts;
    // Set even when no kind is found, so that an object with none of them is not scanned again at
    // the next question.
    parts.kinds = CanvasParts::kKnown;
    int groups = 0, masks = 0;
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        Component* p = c.get();
        if (dynamic_cast<const Canvas*>(p)) parts.kinds |= CanvasParts::kCanvas;
        if (auto* g = dynamic_cast<Graphic*>(p); g && !parts.graphic) {
            parts.kinds |= CanvasParts::kGraphic;
            parts.graphic = g;
        }
        if (dynamic_cast<const DrawOnTop*>(p)) parts.kinds |= CanvasParts::kDrawOnTop;
        if (dynamic_cast<const CanvasGroup*>(p)) {
            parts.kinds |= CanvasParts::kCanvasGroup;
            ++groups;
        }
        if (dynamic_cast<const RectMask2D*>(p)) {
            parts.kinds |= CanvasParts::kRectMask;
            ++masks;
        }
    }
    // Groups and masks are counted apart: one of each gives 8 + 16 + 128 = 152, without the flag
    // for several.
    if (groups > 1 || masks > 1) parts.kinds |= CanvasParts::kSeveralGroupsOrMasks;
    canvasParts_ = parts;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || isRoot_) return;
    activeSelf_ = active;
    // An object without a parent counts as inactive, whatever its own switch says.
    UpdateHierarchyActive(parent_ && parent_->activeInHierarchy_);
    NotifyParentLayout();
}

void GameObject::UpdateHierarchyActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && IsAlive();
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks, so a nested switch compares against the new state instead of
    // repeating this one.
    activeInHierarchy_ = now;
    Engine* engine = scene_ ? scene_->engine() : nullptr;
    // Callbacks may change the tree: work on snapshots and re-check before each call.
    const Snapshot<Component*> comps(components_);
    const Snapshot<GameObject*> kids(children_);

    for (Component* c : comps) {
        // A callback that switched the object back has already run its own round over the
        // components; going on would report an outdated state.
        if (c->owner_ != this || activeInHierarchy_ != now) break;
        if (!engine) continue;
        if (now)
            engine->ComponentBecameActive(c);
        else
            engine->ComponentBecameInactive(c, true);
    }
    for (GameObject* k : kids)
        if (k->parent_ == this) k->UpdateHierarchyActive(activeInHierarchy_);
}

void GameObject::NotifyParentLayout() {
    // Every change to a list of children (an object created, moved, reordered or detached)
    // passes here: what is remembered about the tree's shape goes stale with it.
    ++hierarchyRevision_;
    if (!parent_ || parent_->isRoot_) return;
    for (auto& c : parent_->components_)
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) g->SetDirty();
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            // Must come before parent_ is cleared, because the notice finds the layout groups
            // through it.
            NotifyParentLayout();
            // Ownership passes to the caller: dropping the returned pointer destroys the object
            // and its subtree.
            std::unique_ptr<GameObject> self = std::move(*it);
            siblings.erase(it);
            parent_ = nullptr;
            return self;
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, int index) {
    if (isRoot_ || !scene_) return;
    if (!newParent) newParent = keepAlive_ ? scene_->persistentRoot() : scene_->root();
    // Moving an object below itself would make a cycle that owns itself and is cut off from the
    // root.
    if (newParent == this || newParent->IsChildOf(this)) {
        Log::Error("Cannot move '" + name + "' under its own descendant '" + newParent->name + "'");
        return;
    }
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    // Outdates answers that may have been remembered during the detach notice, while the old
    // parent was still in place.
    ++hierarchyRevision_;
    auto& siblings = newParent->children_;
    // Checked after the detach, so within the same parent the index counts the siblings without
    // this object.
    if (index < 0 || index > static_cast<int>(siblings.size()))
        index = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + index, std::move(self));
    parent_ = newParent;
    NotifyParentLayout();
    // Last, so that callbacks find the object in its new place. A move between two active parents
    // raises none.
    UpdateHierarchyActive(newParent->activeInHierarchy_);
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = siblingIndex();
    // The index is the final position: moving A to 2 in [A, B, C] leaves [B, C] after the erase,
    // then gives [B, C, A]. A negative or too large index means last.
    if (index < 0 || index >= static_cast<int>(s.size())) index = static_cast<int>(s.size()) - 1;
    if (from == index) return;
    std::unique_ptr<GameObject> self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
    NotifyParentLayout();
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// Takes one name per round: "a/b" looks for "a", then for "b" below it. The first child with a
// matching name is followed without backtracking, so a second "a" that holds the "b" is not tried.
// An empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& ch : cur->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::FindDescendant(std::string_view wanted) const {
    // A child's whole subtree is searched before its next sibling; the object itself is not
    // tested.
    for (const auto& ch : children_) {
        if (ch->name == wanted) return ch.get();
        if (GameObject* g = ch->FindDescendant(wanted)) return g;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    if (isRoot_) return {};
    std::string p = name;
    for (const GameObject* o = parent_; o && !o->isRoot_; o = o->parent_) p = o->name + "/" + p;
    return p;
}

}  // namespace lm
