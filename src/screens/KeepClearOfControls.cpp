/*
 * Moves an overlay, shrinks it or, if neither helps, hides it, so that it covers no control a tap
 * could reach. Update decides when to look again, using one interval while things settle after a
 * change and another afterwards. Refit gathers the obstacles, searches for the cheapest free place
 * measured from the position as built, and hands it to Apply. The lists it works with are members
 * that it clears and refills on each run.
 */
#include "screens/KeepClearOfControls.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Scene.h"
#include "platform/Selectable.h"
#include "platform/Time.h"
#include "screens/GUIManager.h"
#include "screens/KeepClearArea.h"

namespace Pexlund::UI {

namespace {

// Refit tries these in order and its early stop relies on the larger scales coming first.
constexpr float kScales[] = {1.0f, 0.85f, 0.7f, 0.55f, KeepClearOfControls::kMinimumScale};
// A smaller overlay costs as much as moving it this far per unit of scale given up.
constexpr float kShrinkCost = 1200;

bool Overlap(const lm::Rect& a, const lm::Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

lm::Rect Grown(const lm::Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Offsets along one axis from 0 in steps, inside [lo, hi], with both ends.
template <class Each>
void Offsets(float lo, float hi, float step, Each&& each) {
    // An empty range means the overlay is larger than the room at this scale, so no offset is
    // offered.
    if (lo > hi) return;
    if (lo <= 0 && 0 <= hi) each(0.0f);
    for (float d = step; d <= std::max(-lo, hi); d += step) {
        if (d <= hi) each(d);
        if (-d >= lo) each(-d);
    }
    // The ends may fall between steps; offering them lets the overlay lie flush with the room's
    // edge. From -50 to 120 in steps of 40 the calls are 0, 40, -40, 80, 120, -50, 120. The repeat
    // does no harm, as Refit rejects an equal cost.
    each(lo);
    each(hi);
}

// Whether a tap at the centre of `o` reaches it: the hit lands on it or inside it; for an area
// (which need not take hits itself) also on what holds it, or on nothing at all.
bool Reached(const lm::GameObject& o, const lm::GameObject* hit, bool area) {
    if (!hit) return area;
    return hit == &o || hit->IsChildOf(&o) || (area && o.IsChildOf(hit));
}

}  // namespace

void KeepClearOfControls::OnEnable() {
    settleUntil_ = lm::Time::unscaledTime() + kSettleSeconds;
    framesToRefit_ = 2;  // now and after the first layout pass
}

void KeepClearOfControls::Update() {
    const GUIManager* gui = GUIManager::Instance;
    const lm::GameObject* top = gui ? gui->CURRENTPANEL() : nullptr;
    const size_t depth = gui ? gui->navPanel.size() : 0;
    const lm::Rect window = lm::Engine::Get().viewport().WindowWorldRect();
    // Depth is compared as well because the same screen can be pushed twice, which leaves the top
    // unchanged.
    if (top != lastTop_ || depth != lastDepth_ || !(window == lastWindow_)) {
        lastTop_ = top;
        lastDepth_ = depth;
        lastWindow_ = window;
        settleUntil_ = lm::Time::unscaledTime() + kSettleSeconds;
        framesToRefit_ = 2;
    }
    const float now = lm::Time::unscaledTime();
    const float period = now < settleUntil_ ? kSettleRefitSeconds : kRefitSeconds;
    // Counted frames refit whatever the period says; after them the time since the last refit
    // decides.
    if (framesToRefit_ > 0)
        --framesToRefit_;
    else if (now - lastRefit_ < period)
        return;
    Refit();
}

lm::CanvasGroup& KeepClearOfControls::Group() {
    if (auto* g = GetComponent<lm::CanvasGroup>()) return *g;
    return *gameObject()->AddComponent<lm::CanvasGroup>();
}

void KeepClearOfControls::CollectObstacles(lm::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* overlay = o.GetComponent<KeepClearOfControls>()) {
        overlays_.push_back(overlay);
        return;  // an overlay's own controls are not in its way
    }
    if (o.GetComponent<lm::Selectable>() || o.GetComponent<KeepClearArea>())
        candidates_.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) CollectObstacles(*o.child(i));
}

bool KeepClearOfControls::Free(const lm::Rect& r) const {
    for (const lm::Rect& o : obstacles_)
        if (Overlap(r, o)) return false;
    return true;
}

void KeepClearOfControls::Refit() {
    lastRefit_ = lm::Time::unscaledTime();
    lm::RectTransform& t = rect();
    // Recorded on the first refit only, since from then on the transform holds what Apply wrote.
    if (!nominalKnown_) {
        nominalKnown_ = true;
        nominalPosition_ = t.anchoredPosition;
        nominalScale_ = t.localScale;
    }
    lm::Scene* scene = gameObject()->scene();
    if (!scene) return;

    // What a tap would reach with every overlay out of the way.
    overlays_.clear();
    candidates_.clear();
    obstacles_.clear();
    for (lm::GameObject* root : {scene->root(), scene->persistentRoot()})
        if (root) CollectObstacles(*root);
    blocked_.clear();
    for (KeepClearOfControls* overlay : overlays_) {
        lm::CanvasGroup& g = overlay->Group();
        // Each overlay's own flag is kept at the same index as the overlay, so one that was hidden
        // does not start to take taps when the flags are put back. Nothing may return between here
        // and that loop.
        blocked_.push_back(g.blocksRaycasts);
        g.blocksRaycasts = false;
    }
    const lm::EventSystem& events = lm::Engine::Get().events();
    for (const lm::GameObject* c : candidates_) {
        const lm::Rect r = c->rect().worldRect();
        if (r.width <= 0 || r.height <= 0) continue;
        const bool area = c->GetComponent<KeepClearArea>() != nullptr;
        if (Reached(*c, events.Raycast(r.center()), area)) obstacles_.push_back(Grown(r, kGap));
    }
    for (size_t i = 0; i < overlays_.size(); ++i)
        overlays_[i]->Group().blocksRaycasts = blocked_[i];

    // The place as built, and the room the overlay's canvas gives.
    t.anchoredPosition = nominalPosition_;
    t.localScale = nominalScale_;
    const lm::Rect built = t.worldRect();
    const lm::Canvas* canvas = gameObject()->GetComponentInParent<lm::Canvas>();
    const lm::Rect room = canvas ? canvas->gameObject()->rect().worldRect()
                                 : lm::Engine::Get().viewport().WindowWorldRect();
    const lm::Vec2 pivot{built.x + t.pivot.x * built.width, built.y + t.pivot.y * built.height};

    bool found = false;
    float bestCost = 0, bestScale = 1;
    lm::Vec2 best;
    for (float k : kScales) {
        const float w = built.width * k, h = built.height * k;
        // The pivot stays put while the overlay shrinks: 200 wide with its pivot at the middle, at
        // x 300, the left edge goes from 200 to 230 at scale 0.7.
        const float x0 = pivot.x - t.pivot.x * w, y0 = pivot.y - t.pivot.y * h;
        const float shrink = (1 - k) * kShrinkCost;
        // Moving never costs less than 0, so once shrinking alone is as dear as the best place, no
        // smaller scale can win. Scale 0.85 costs 0.15 * 1200 = 180, so it is not tried if a
        // full-size place was found within 180 units.
        if (found && shrink >= bestCost) break;
        Offsets(room.x - x0, room.x + room.width - w - x0, kStep, [&](float dx) {
            Offsets(room.y - y0, room.y + room.height - h - y0, kStep, [&](float dy) {
                const float cost = std::hypot(dx, dy) + shrink;
                // The cheap test comes first, as Free goes through the obstacles. On equal cost
                // the earlier place stays.
                if (found && cost >= bestCost) return;
                if (!Free({x0 + dx, y0 + dy, w, h})) return;
                found = true;
                bestCost = cost;
                bestScale = k;
                best = {dx, dy};
            });
        });
    }
    Apply(best, bestScale, found);
}

void KeepClearOfControls::Apply(lm::Vec2 offset, float scale, bool placed) {
    lm::RectTransform& t = rect();
    t.localScale = {nominalScale_.x * scale, nominalScale_.y * scale};
    const lm::GameObject* parent = gameObject()->parent();
    const lm::Vec2 s = parent ? parent->rect().worldScale() : lm::Vec2{1, 1};
    // The offset is in world units and the anchored position in the parent's: 80 under a parent
    // scaled by 2 becomes 40. A zero scale is not divided by.
    t.anchoredPosition = {nominalPosition_.x + (s.x != 0 ? offset.x / s.x : offset.x),
                          nominalPosition_.y + (s.y != 0 ? offset.y / s.y : offset.y)};
    placed_ = placed;
    lm::CanvasGroup& g = Group();
    // An overlay without a place is made transparent rather than deactivated, so a later refit can
    // bring it back.
    g.alpha = placed ? 1.0f : 0.0f;
    g.blocksRaycasts = placed;
}

}  // namespace Pexlund::UI
