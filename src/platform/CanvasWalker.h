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
    // A hit test (FindTopmost) leaves worldRect to the visit, which needs it only for the few
    // objects that take hits: RectTransform::Bounds(world, localRect).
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
            Rect parentRect = RectTransform::kRootRect;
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

    // The same objects as Walk, in the opposite order (the one drawn on top first), until
    // `visit` returns true; that object is returned (nullptr when none). `skip(v)` true leaves
    // out an object together with everything below it: only for what its children inherit (a
    // group that blocks no hits, a clip), so that nothing below could pass either.
    template <class Skip, class Visit>
    GameObject* FindTopmost(const Scene& scene, Skip&& skip, Visit&& visit) {
        CollectSorted(scene);
        for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
            Affine2D parentWorld;
            Rect parentRect = RectTransform::kRootRect;
            const CanvasVisit v = CanvasStart(*it, &parentWorld, &parentRect);
            if (GameObject* found =
                    FindInObject(*it->object, v, parentWorld, parentRect, skip, visit))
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
            if (const Canvas* cv = c->GetComponent<Canvas>(); cv && cv->enabled())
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
    // The object's own geometry, and what its groups and masks add to what it inherits.
    // `withWorldRect` false: worldRect is left as inherited unless a mask needs it to clip
    // (see CanvasVisit).
    template <bool withWorldRect = true>
    static void Enter(GameObject& o, CanvasVisit& v, const Affine2D& parentWorld,
                      const Rect& parentRect) {
        v.localRect = o.rect().LocalRectIn(parentRect);
        v.world = parentWorld * o.rect().LocalMatrixIn(parentRect);
        if constexpr (withWorldRect) v.worldRect = RectTransform::Bounds(v.world, v.localRect);
        // Most objects carry neither a group nor a mask; the cached lookups by kind say so
        // without a dynamic_cast per component.
        if (!o.GetComponent<CanvasGroup>() && !o.GetComponent<RectMask2D>()) return;
        for (const auto& comp : o.components()) {
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* g = dynamic_cast<const CanvasGroup*>(comp.get())) {
                v.alpha *= g->alpha;
                v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
                v.interactable = v.interactable && g->interactable;
            } else if (dynamic_cast<const RectMask2D*>(comp.get())) {
                if constexpr (!withWorldRect)
                    v.worldRect = RectTransform::Bounds(v.world, v.localRect);
                const Rect& r = v.worldRect;
                v.clip = v.clipped ? Rect::Intersect(v.clip, r) : r;
                v.clipped = true;
            }
        }
    }
    template <class Visit>
    void WalkObject(GameObject& o, CanvasVisit v, const Affine2D& parentWorld,
                    const Rect& parentRect, Visit& visit, bool putOff = false) {
        if (!o.activeInHierarchy()) return;
        if (const DrawOnTop* top = o.GetComponent<DrawOnTop>(); top && top->enabled()) {
            v.blocksRaycasts = false;
            if (!putOff) {
                onTop_.push_back({&o, v, parentWorld, parentRect});
                return;
            }
        }
        Enter(o, v, parentWorld, parentRect);
        visit(o, static_cast<const CanvasVisit&>(v));
        const Affine2D world = v.world;
        const Rect local = v.localRect;
        for (size_t i = 0; i < o.childCount(); ++i) WalkObject(*o.child(i), v, world, local, visit);
    }
    template <class Skip, class Visit>
    GameObject* FindInObject(GameObject& o, CanvasVisit v, const Affine2D& parentWorld,
                             const Rect& parentRect, Skip& skip, Visit& visit) {
        if (!o.activeInHierarchy()) return nullptr;
        if (const DrawOnTop* top = o.GetComponent<DrawOnTop>(); top && top->enabled())
            v.blocksRaycasts = false;
        Enter<false>(o, v, parentWorld, parentRect);
        if (skip(static_cast<const CanvasVisit&>(v))) return nullptr;
        for (size_t i = o.childCount(); i-- > 0;)
            if (GameObject* found = FindInObject(*o.child(i), v, v.world, v.localRect, skip, visit))
                return found;
        return visit(o, static_cast<const CanvasVisit&>(v)) ? &o : nullptr;
    }
    std::vector<Entry> canvases_;
    std::vector<OnTop> onTop_;
};

}  // namespace lm
