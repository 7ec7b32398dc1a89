#pragma once
// Visits every active object under the scene's canvases in drawing order: canvases by ascending
// sort order (ties in tree order), each subtree depth first, parents before children (or, for
// a hit test, in the opposite order until something is found). Carries
// what enclosing objects impose: canvas-group alpha, hit blocking and interactability, and the
// clip rect of enclosing masks. Used by hit testing and by renderers, so both agree.
// Objects marked DrawOnTop come after the rest of their canvas (in tree order among them) and
// take no hits.
#include <algorithm>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/DrawOnTop.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/RectMask2D.h"
#include "platform/Scene.h"

namespace lm {

struct CanvasVisit {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
    int sortOrder = 0;
    // The visited object's geometry, carried down the walk (same values as its RectTransform's
    // WorldMatrix(), localRect() and worldRect(), without climbing to the root for each object).
    Affine2D world;
    Rect localRect;
    Rect worldRect;
};

class CanvasWalker {
  public:
    template <class Visit>
    void Walk(const Scene& scene, Visit&& visit) {
        CollectSorted(scene);
        for (const Entry& e : canvases_) {
            Affine2D parentWorld;
            Rect parentRect = scene.canvasRect();
            const CanvasVisit v = CanvasStart(e, &parentWorld, &parentRect);
            WalkObject(*e.object, v, parentWorld, parentRect, visit);
            // What was put off on the way (walking one may put off more, drawn after it).
            for (size_t i = 0; i < onTop_.size(); ++i) {
                const OnTop t = onTop_[i];
                WalkObject(*t.object, t.visit, t.parentWorld, t.parentRect, visit, true);
            }
            onTop_.clear();
        }
    }

    // The hit test: the same objects as Walk, in the opposite order (the one drawn on top
    // first), up to the first whose graphic takes hits and whose bounds hold p; that object is
    // returned (nullptr when none). Below a group that blocks no hits (DrawOnTop objects
    // included), or outside a mask's clip, nothing can be hit: such a subtree is left out
    // without placing its objects, and so is any object with no children that could not take
    // the hit itself.
    GameObject* FindHit(const Scene& scene, Vec2 p) {
        CollectSorted(scene);
        for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
            Affine2D parentWorld;
            Rect parentRect = scene.canvasRect();
            CanvasStart(*it, &parentWorld, &parentRect);
            if (GameObject* found = FindHitIn(*it->object, {}, parentWorld, parentRect, p))
                return found;
        }
        return nullptr;
    }

  private:
    struct Entry {
        GameObject* object;
        int order;
    };
    struct OnTop {
        GameObject* object;
        CanvasVisit visit;
        Affine2D parentWorld;
        Rect parentRect;
    };
    void CollectCanvases(GameObject* o) {
        for (size_t i = 0; i < o->childCount(); ++i) {
            GameObject* c = o->child(i);
            if (!c->activeInHierarchy()) continue;
            const Canvas* cv =
                c->canvasParts().kinds & Parts::kCanvas ? c->GetComponent<Canvas>() : nullptr;
            if (cv && cv->enabled())
                canvases_.push_back({c, cv->sortOrder});
            else
                CollectCanvases(c);
        }
    }
    void CollectSorted(const Scene& scene) {
        canvases_.clear();
        for (GameObject* r : {scene.root(), scene.persistentRoot()}) CollectCanvases(r);
        std::stable_sort(canvases_.begin(), canvases_.end(),
                         [](const Entry& a, const Entry& b) { return a.order < b.order; });
    }
    static CanvasVisit CanvasStart(const Entry& e, Affine2D* parentWorld, Rect* parentRect) {
        CanvasVisit v;
        v.sortOrder = e.order;
        const GameObject* parent = e.object->parent();
        if (parent && !parent->isSceneRoot()) {
            *parentWorld = parent->rect().WorldMatrix();
            *parentRect = parent->rect().localRect();
        }
        return v;
    }
    // The object's own geometry.
    static void Place(const GameObject& o, CanvasVisit& v, const Affine2D& parentWorld,
                      const Rect& parentRect) {
        v.localRect = o.rect().LocalRectIn(parentRect);
        v.world = parentWorld * o.rect().LocalMatrixIn(parentRect);
        v.worldRect = RectTransform::Bounds(v.world, v.localRect);
    }
    using Parts = GameObject::CanvasParts;
    // Calls `each` with every active component of kind T that `o`, an object active in the
    // hierarchy, holds (`kind` is T's bit in CanvasParts). Most hold one at most, which the
    // object's lookup by kind finds without a dynamic_cast per component (and not destroyed, so
    // only its own enabled flag is left to ask).
    template <class T, class Each>
    static void ForEachActive(const GameObject& o, unsigned kind, Each&& each) {
        const unsigned kinds = o.canvasParts().kinds;
        if (!(kinds & kind)) return;
        if (!(kinds & Parts::kSeveralGroupsOrMasks)) {
            if (const T* t = o.GetComponent<T>(); t && t->enabled()) each(*t);
            return;
        }
        for (const auto& comp : o.components())
            if (auto* t = dynamic_cast<const T*>(comp.get()); t && comp->isActiveAndEnabled())
                each(*t);
    }
    // What the object's active groups add to what it inherits: alpha, hit blocking and
    // interactability.
    static void ApplyGroups(const GameObject& o, CanvasVisit& v) {
        ForEachActive<CanvasGroup>(o, Parts::kCanvasGroup, [&](const CanvasGroup& g) {
            v.alpha *= g.alpha;
            v.blocksRaycasts = v.blocksRaycasts && g.blocksRaycasts;
            v.interactable = v.interactable && g.interactable;
        });
    }
    // Whether an active group of the object turns hits off for its subtree (blocksRaycasts
    // false).
    static bool BlocksNoHits(const GameObject& o) {
        bool blocks = false;
        ForEachActive<CanvasGroup>(o, Parts::kCanvasGroup, [&](const CanvasGroup& g) {
            blocks = blocks || !g.blocksRaycasts;
        });
        return blocks;
    }
    // Narrows the clip (`scope.clip`, `scope.clipped`) by the object's active masks, given its
    // world geometry.
    template <class Scope>
    static void ApplyMasks(const GameObject& o, const Affine2D& world, const Rect& local,
                           Scope& scope) {
        ForEachActive<RectMask2D>(o, Parts::kRectMask, [&](const RectMask2D&) {
            const Rect r = RectTransform::Bounds(world, local);
            scope.clip = scope.clipped ? Rect::Intersect(scope.clip, r) : r;
            scope.clipped = true;
        });
    }
    // Whether an enabled DrawOnTop marks the object.
    static bool IsOnTop(const GameObject& o) {
        if (!(o.canvasParts().kinds & Parts::kDrawOnTop)) return false;
        const DrawOnTop* top = o.GetComponent<DrawOnTop>();
        return top && top->enabled();
    }
    template <class Visit>
    void WalkObject(GameObject& o, CanvasVisit v, const Affine2D& parentWorld,
                    const Rect& parentRect, Visit& visit, bool putOff = false) {
        if (!o.activeInHierarchy()) return;
        if (IsOnTop(o)) {
            v.blocksRaycasts = false;
            if (!putOff) {
                onTop_.push_back({&o, v, parentWorld, parentRect});
                return;
            }
        }
        Place(o, v, parentWorld, parentRect);
        ApplyGroups(o, v);
        ApplyMasks(o, v.world, v.localRect, v);
        visit(o, static_cast<const CanvasVisit&>(v));
        const Affine2D world = v.world;
        const Rect local = v.localRect;
        for (size_t i = 0; i < o.childCount(); ++i) WalkObject(*o.child(i), v, world, local, visit);
    }
    // Whether the graphic of an object active in the hierarchy takes hits (its bounds aside).
    // The graphic is not destroyed (CanvasParts leaves those out), so of isActiveAndEnabled()
    // only its own flag is left to ask.
    static bool TakesHits(const GameObject& o) {
        const Graphic* g = o.canvasParts().graphic;
        return g && g->raycastTarget && g->enabled();
    }
    // What a hit search carries down to an object: the clip of the masks above it. (Below a
    // group that blocks hits there is nothing to search.)
    struct HitScope {
        bool clipped = false;
        Rect clip;
    };
    // `outer` comes by reference and is copied only below a mask: a small struct passed by
    // value on every call costs more than all the geometry.
    // `o` is active in the hierarchy: the caller asks, which saves a call for each of the many
    // inactive objects.
    GameObject* FindHitIn(GameObject& o, const HitScope& outer, const Affine2D& parentWorld,
                          const Rect& parentRect, Vec2 p) {
        if (IsOnTop(o) || BlocksNoHits(o)) return nullptr;
        const size_t children = o.childCount();
        const bool takesHits = TakesHits(o);
        if (children == 0 && !takesHits) return nullptr;
        const Rect local = o.rect().LocalRectIn(parentRect);
        const Affine2D world = parentWorld * o.rect().LocalMatrixIn(parentRect);
        // The clip from above holds p (the search would not have come down otherwise): only the
        // object's own masks can leave p outside.
        const HitScope* scope = &outer;
        HitScope masked;
        if (o.canvasParts().kinds & Parts::kRectMask) {
            masked = outer;
            ApplyMasks(o, world, local, masked);
            if (masked.clipped && !masked.clip.Contains(p)) return nullptr;
            scope = &masked;
        }
        for (size_t i = children; i-- > 0;) {
            GameObject& child = *o.child(i);
            if (!child.activeInHierarchy()) continue;
            if (GameObject* found = FindHitIn(child, *scope, world, local, p)) return found;
        }
        if (!takesHits) return nullptr;
        const float pad = o.canvasParts().graphic->raycastPadding;
        const Rect area = pad > 0 ? Rect{local.x - pad, local.y - pad, local.width + 2 * pad,
                                         local.height + 2 * pad}
                                  : local;
        return RectTransform::Bounds(world, area).Contains(p) ? &o : nullptr;
    }
    std::vector<Entry> canvases_;
    std::vector<OnTop> onTop_;
};

}  // namespace lm
