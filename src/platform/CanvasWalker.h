#pragma once
// Visits every active object under the scene's canvases in drawing order: canvases by ascending
// sort order (ties in tree order), each subtree depth first, parents before children. Carries
// what enclosing objects impose: canvas-group alpha, hit blocking and interactability, and the
// clip rect of enclosing masks. Used by hit testing and by renderers, so both agree.
#include <algorithm>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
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
    Affine2D world;
    Rect localRect;
    Rect worldRect;
};

class CanvasWalker {
  public:
    template <class Visit>
    void Walk(const Scene& scene, Visit&& visit) {
        canvases_.clear();
        for (GameObject* r : {scene.root(), scene.persistentRoot()}) CollectCanvases(r);
        std::stable_sort(canvases_.begin(), canvases_.end(),
                         [](const Entry& a, const Entry& b) { return a.order < b.order; });
        for (const Entry& e : canvases_) {
            CanvasVisit v;
            v.sortOrder = e.order;
            const GameObject* parent = e.object->parent();
            Affine2D parentWorld;
            Rect parentRect = RectTransform::kRootRect;
            if (parent && !parent->isSceneRoot()) {
                parentWorld = parent->rect().WorldMatrix();
                parentRect = parent->rect().localRect();
            }
            WalkObject(*e.object, v, parentWorld, parentRect, visit);
        }
    }

  private:
    struct Entry {
        GameObject* object;
        int order;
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
    template <class Visit>
    void WalkObject(GameObject& o, CanvasVisit v, const Affine2D& parentWorld,
                    const Rect& parentRect, Visit& visit) {
        if (!o.activeInHierarchy()) return;
        v.localRect = o.rect().LocalRectIn(parentRect);
        v.world = parentWorld * o.rect().LocalMatrixIn(parentRect);
        v.worldRect = RectTransform::Bounds(v.world, v.localRect);
        // Most objects carry neither a group nor a mask; the cached lookups by kind say so
        // without a dynamic_cast per component.
        const bool imposes = o.GetComponent<CanvasGroup>() || o.GetComponent<RectMask2D>();
        for (const auto& comp : o.components()) {
            if (!imposes) break;
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* g = dynamic_cast<const CanvasGroup*>(comp.get())) {
                v.alpha *= g->alpha;
                v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
                v.interactable = v.interactable && g->interactable;
            } else if (dynamic_cast<const RectMask2D*>(comp.get())) {
                const Rect& r = v.worldRect;
                v.clip = v.clipped ? Rect::Intersect(v.clip, r) : r;
                v.clipped = true;
            }
        }
        visit(o, static_cast<const CanvasVisit&>(v));
        const Affine2D world = v.world;
        const Rect local = v.localRect;
        for (size_t i = 0; i < o.childCount(); ++i) WalkObject(*o.child(i), v, world, local, visit);
    }
    std::vector<Entry> canvases_;
};

}  // namespace lm
