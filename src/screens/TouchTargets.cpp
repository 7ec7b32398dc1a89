/*
 * Widens the hit areas of small buttons and measures the resulting targets. Both paths pick the
 * same graphic of a button, so the padding written by Enlarge is the padding Measure reads.
 * Enlarge walks the object tree, hidden objects included, while Measure follows the canvas walk
 * and keeps what can be pressed.
 */
#include "screens/TouchTargets.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/CanvasWalker.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Scene.h"

namespace Pexlund::UI {
namespace {

lm::Graphic* HitGraphic(lm::GameObject& o) {
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<lm::Graphic*>(c.get()); g && g->raycastTarget) return g;
    return nullptr;
}

std::string PathOf(const lm::GameObject& o) {
    std::string path = o.name;
    for (const lm::GameObject* p = o.parent(); p && !p->isSceneRoot(); p = p->parent())
        path = p->name + "/" + path;
    return path;
}

void EnlargeIn(lm::GameObject& o) {
    if (o.GetComponent<lm::Button>())
        if (lm::Graphic* g = HitGraphic(o)) {
            const lm::Vec2 scale = o.rect().worldScale();
            const lm::Vec2 size = o.rect().size();
            const float shortest = std::min(size.x * scale.x, size.y * scale.y);
            // Padding is in local units, so the world shortfall is divided by the scale; the
            // smaller axis scale makes it enough on both axes, and the floor avoids dividing by
            // zero.
            const float k = std::max(1e-3f, std::min(scale.x, scale.y));
            const float wanted = TouchTargets::kMinimumWorld / TouchTargets::kShrinkAllowance;
            // About 148.4 units are wanted (126.1 / 0.85): a side of 100 at scale 1 gets 24.2 at
            // each end. The size is measured without padding and the larger padding wins, so a
            // second run adds nothing.
            if (shortest < wanted)
                g->raycastPadding = std::max(g->raycastPadding, (wanted - shortest) * 0.5f / k);
        }
    for (size_t i = 0; i < o.childCount(); ++i) EnlargeIn(*o.child(i));
}

}  // namespace

void TouchTargets::Enlarge(lm::GameObject& root) {
    EnlargeIn(root);
}

std::vector<TouchTargets::Target> TouchTargets::Measure(const lm::Scene& scene) {
    std::vector<Target> out;
    lm::CanvasWalker walker;
    walker.Walk(scene, [&](lm::GameObject& o, const lm::CanvasVisit& v) {
        if (!v.blocksRaycasts || !v.interactable || v.alpha <= 0.01f) return;
        const auto* button = o.GetComponent<lm::Button>();
        if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
        const lm::Graphic* g = HitGraphic(o);
        if (!g || !g->isActiveAndEnabled()) return;
        // The centre decides: a button partly scrolled out still counts while its centre is inside
        // the clip.
        if (v.clipped && !v.clip.Contains(v.worldRect.center())) return;  // scrolled out of view
        const lm::Vec2 s = v.world.AxisScale();
        const float pad = g->raycastPadding;
        out.push_back({&o, PathOf(o), (v.localRect.width + 2 * pad) * s.x * kDpPerWorldUnit,
                       (v.localRect.height + 2 * pad) * s.y * kDpPerWorldUnit,
                       v.worldRect.center()});
    });
    return out;
}

}  // namespace Pexlund::UI
