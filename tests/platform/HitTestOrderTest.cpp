// The hit test walks the scene from the top-most drawn object down and stops at the first hit,
// skipping what cannot be hit (below a group that blocks no hits, outside a mask). On random
// scenes it must give exactly what the full walk in drawing order gives: the last object drawn
// under the point whose graphic takes hits.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasWalker.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/RectMask2D.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lm {
namespace {

// The hit as the full walk in drawing order finds it.
GameObject* LastDrawnHit(const Scene& scene, Vec2 p) {
    CanvasWalker walker;
    GameObject* hit = nullptr;
    walker.Walk(scene, [&](GameObject& o, const CanvasVisit& v) {
        if (!v.blocksRaycasts || (v.clipped && !v.clip.Contains(p))) return;
        const Graphic* g = o.GetComponent<Graphic>();
        if (g && g->raycastTarget && g->isActiveAndEnabled() && v.worldRect.Contains(p)) hit = &o;
    });
    return hit;
}

void AddChildren(Scene& scene, GameObject* parent, int depth, std::mt19937& rng) {
    std::uniform_int_distribution<int> count(0, depth > 3 ? 0 : 4), pct(0, 99);
    std::uniform_real_distribution<float> pos(-500, 500), size(20, 700);
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        GameObject* o = scene.CreateObject("o", parent);
        o->rect().anchoredPosition = {pos(rng), pos(rng)};
        o->rect().sizeDelta = {size(rng), size(rng)};
        if (pct(rng) < 15) o->rect().localScale = {0.5f + pct(rng) / 50.0f, 1};
        if (pct(rng) < 10) o->rect().localRotation = static_cast<float>(pct(rng));
        if (pct(rng) < 60) {
            Graphic* g = pct(rng) < 80 ? static_cast<Graphic*>(o->AddComponent<Image>())
                                       : static_cast<Graphic*>(o->AddComponent<Text>());
            g->raycastTarget = pct(rng) < 80;
            if (pct(rng) < 10) g->SetEnabled(false);
        }
        if (pct(rng) < 12) {
            auto* group = o->AddComponent<CanvasGroup>();
            group->blocksRaycasts = pct(rng) < 50;
            if (pct(rng) < 20) group->SetEnabled(false);
        }
        if (pct(rng) < 12) o->AddComponent<RectMask2D>();
        if (pct(rng) < 8) o->AddComponent<Canvas>()->sortOrder = pct(rng) % 3;  // nested canvas
        AddChildren(scene, o, depth + 1, rng);
        if (pct(rng) < 10) o->SetActive(false);
    }
}

TEST(HitTestOrder, TheTopMostFirstSearchFindsWhatTheFullWalkFinds) {
    int hits = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Engine engine(MakeHeadlessServices());
        std::mt19937 rng(seed);
        for (int c = 0; c < 3; ++c) {  // canvases, two of them sharing a sort order
            GameObject* canvas = engine.scene().CreateObject("Canvas");
            canvas->rect().Stretch();
            canvas->AddComponent<Canvas>()->sortOrder = c == 2 ? 0 : c;
            AddChildren(engine.scene(), canvas, 0, rng);
        }
        engine.Frame(1.0 / 60);
        for (float x = 0; x <= 1080; x += 45)
            for (float y = 0; y <= 1920; y += 60) {
                GameObject* expected = LastDrawnHit(engine.scene(), {x, y});
                ASSERT_EQ(engine.events().Raycast({x, y}), expected) << "at " << x << ", " << y;
                hits += expected != nullptr;
            }
    }
    EXPECT_GT(hits, 2000) << "the scenes must be hit often to prove anything";
}

}  // namespace
}  // namespace lm
