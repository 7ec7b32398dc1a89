// The hit test walks the scene from the top-most drawn object down and stops at the first hit,
// skipping what cannot be hit (below a group that blocks no hits, outside a mask). On random
// scenes it must give exactly what the full walk in drawing order gives: the last object drawn
// under the point whose graphic takes hits.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasWalker.h"
#include "platform/DrawOnTop.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/RectMask2D.h"
#include "platform/Text.h"
#include "sim/HeadlessPlatform.h"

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

// The hit test remembers per object which of the kinds it asks about the object holds. Each
// change below comes after a hit test has asked, so a stale answer would show.
TEST(HitTestOrder, FollowsComponentsAddedDestroyedAndCopied) {
    Engine engine(MakeHeadlessServices());
    Scene& scene = engine.scene();
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->rect().Stretch();
    canvas->AddComponent<Canvas>();
    GameObject* back = scene.CreateObject("back", canvas);
    back->rect().sizeDelta = {600, 600};
    back->AddComponent<Image>();
    GameObject* front = scene.CreateObject("front", canvas);  // drawn over back
    // Under a clip object that lies away from the point (so a mask on it hides front).
    GameObject* clip = scene.CreateObject("clip", canvas);
    clip->rect().anchoredPosition = {300, 0};
    GameObject* clipped = scene.CreateObject("clipped", clip);
    clipped->rect().anchoredPosition = {-300, 0};
    const Vec2 p{540, 960};  // the centre, inside back, front and clipped but not clip

    Image* frontImage = nullptr;
    CanvasGroup* group = nullptr;
    DrawOnTop* top = nullptr;
    Image* silent = nullptr;
    GameObject* copy = nullptr;
    struct Step {
        const char* change;
        std::function<void()> apply;
        const char* hit;
    };
    const Step steps[] = {
        {"nothing yet", [] {}, "back"},
        {"an image on front", [&] { frontImage = front->AddComponent<Image>(); }, "front"},
        {"a group that blocks no hits",
         [&] { (group = front->AddComponent<CanvasGroup>())->blocksRaycasts = false; }, "back"},
        {"that group destroyed", [&] { scene.DestroyComponent(group); }, "front"},
        {"a blocking group, then one that blocks none",
         [&] {
             front->AddComponent<CanvasGroup>();
             (group = front->AddComponent<CanvasGroup>())->blocksRaycasts = false;
         },
         "back"},
        {"the second group destroyed", [&] { scene.DestroyComponent(group); }, "front"},
        {"drawn on top", [&] { top = front->AddComponent<DrawOnTop>(); }, "back"},
        {"no longer on top", [&] { scene.DestroyComponent(top); }, "front"},
        {"front's image destroyed", [&] { scene.DestroyComponent(frontImage); }, "back"},
        {"a first graphic that takes no hits, then one that does",
         [&] {
             (silent = front->AddComponent<Image>())->raycastTarget = false;
             front->AddComponent<Image>();
         },
         "back"},
        {"the first graphic destroyed", [&] { scene.DestroyComponent(silent); }, "front"},
        {"an image on clipped", [&] { clipped->AddComponent<Image>(); }, "clipped"},
        {"a mask on clip", [&] { clip->AddComponent<RectMask2D>(); }, "front"},
        {"a copy of back, drawn last",
         [&] {
             copy = scene.Instantiate(*back, canvas);
             copy->name = "copy";
         },
         "copy"},
        {"the copy destroyed", [&] { scene.Destroy(copy); }, "front"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        const GameObject* hit = engine.events().Raycast(p);
        EXPECT_EQ(hit ? hit->name : "nothing", step.hit);
        EXPECT_EQ(hit, LastDrawnHit(scene, p));
    }
}

}  // namespace
}  // namespace lm
