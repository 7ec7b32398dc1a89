// Pointer routing: top-most hit, blocking canvas groups, click versus drag, the drag threshold.
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "tests/platform/EngineFixture.h"

namespace lm::testing {
namespace {

// Writes down each pointer callback as a short word, so a test can compare the whole order of
// calls and not just whether they happened.
class DragProbe : public Behaviour<DragProbe>,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
  public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

class PointerEventsTest : public EngineTest {
  protected:
    // Anchor and pivot both sit at the lower-left corner, so r is measured from the parent's
    // lower-left corner. The Image is what a raycast can hit; without a raycast target the box
    // would be passed over.
    GameObject* Box(const char* name, GameObject* parent, Rect r) {
        GameObject* o = scene().CreateObject(name, parent);
        o->rect().SetAnchor({0, 0});
        o->rect().pivot = {0, 0};
        o->rect().anchoredPosition = {r.x, r.y};
        o->rect().sizeDelta = {r.width, r.height};
        o->AddComponent<Image>();
        return o;
    }
    // Window pixels for a world point, through the viewport (540 x 960 window: half scale).
    Vec2 Px(Vec2 world) { return engine->viewport().WorldToScreen(world); }
};

TEST_F(PointerEventsTest, TopMostTakesTheHitUnlessAGroupLetsHitsThrough) {
    GameObject* back = Box("Back", canvas, {0, 0, 500, 500});
    GameObject* front = Box("Front", canvas, {100, 100, 200, 200});
    // Raycast takes world points. Front covers 100 to 300 on both axes, so {150, 150} lies in both
    // boxes and goes to the later one, while {50, 50} lies in Back alone.
    EXPECT_EQ(engine->events().Raycast({150, 150}), front);
    EXPECT_EQ(engine->events().Raycast({50, 50}), back);
    auto* group = front->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(engine->events().Raycast({150, 150}), back);
    // The two switches are now swapped: the group blocks again but the image is no target. Either
    // one alone is enough to let the hit fall through to Back.
    front->GetComponent<Image>()->raycastTarget = false;
    group->blocksRaycasts = true;
    EXPECT_EQ(engine->events().Raycast({150, 150}), back);
}

TEST_F(PointerEventsTest, ClickRunsOnlyWhenReleasedOnTheButtonAndInteractable) {
    GameObject* b = Box("Button", canvas, {100, 100, 200, 100});
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto& ev = engine->events();

    // These calls take world points and act at once, without a frame. Press and release are 10
    // units apart but both inside the button, so this still counts as a click.
    ev.PointerDown({150, 150});
    ev.PointerUp({160, 150});
    EXPECT_EQ(clicks, 1);

    ev.PointerDown({150, 150});
    ev.PointerUp({900, 900});  // released elsewhere
    EXPECT_EQ(clicks, 1);

    auto* group = b->AddComponent<CanvasGroup>();
    // The press and release that follow are both on the button, so the group's flag is the only
    // thing that can stop the click.
    group->interactable = false;
    ev.PointerDown({150, 150});
    ev.PointerUp({150, 150});
    EXPECT_EQ(clicks, 1) << "a non-interactable group disables the button";
}

TEST_F(PointerEventsTest, DragStartsOnlyPastTheThreshold) {
    GameObject* o = Box("Item", canvas, {100, 100, 200, 200});
    auto* probe = o->AddComponent<DragProbe>();
    auto& ev = engine->events();
    // The threshold is 10 window pixels; at half scale that is 20 world units.
    ev.QueuePointerDown(Px({150, 150}));
    // 15 world units are 7.5 window pixels at half scale, short of the threshold. The queued calls
    // take window pixels and are handled when a frame runs, hence Px and Frames.
    ev.QueuePointerMove(Px({165, 150}));
    Frames(1);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down"}));
    // Now 30 units, or 15 pixels, from the press, which starts the drag. The distance counts from
    // where the pointer went down, not from the previous move.
    ev.QueuePointerMove(Px({180, 150}));
    ev.QueuePointerMove(Px({400, 400}));
    ev.QueuePointerUp(Px({400, 400}));
    Frames(1);
    // The move that crosses the threshold gives both "begin" and its own "drag"; the second move
    // gives the other "drag". "up" comes before "end", so a handler may not assume the drag is
    // over when the pointer is released.
    EXPECT_EQ(probe->events,
              (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
}

TEST_F(PointerEventsTest, DraggingAwayFromAButtonInsideADraggableCancelsTheClick) {
    GameObject* list = Box("List", canvas, {0, 0, 800, 800});
    auto* probe = list->AddComponent<DragProbe>();
    // The rect is relative to the list, so the row spans 10 to 310 across and 10 to 110 up.
    GameObject* b = Box("Row", list, {10, 10, 300, 100});
    int clicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    auto& ev = engine->events();
    ev.PointerDown({50, 50});
    // 70 units up is 35 pixels, past the threshold and above the row's top edge at 110. The
    // pointer then comes back and is released over the row, yet the click stays cancelled because
    // a drag has begun.
    ev.PointerMove({50, 120});
    ev.PointerMove({50, 60});
    ev.PointerUp({50, 60});
    EXPECT_EQ(clicks, 0);
    // The first event is "begin" and not "down": the button took the press, and the list received
    // the drag from its child.
    EXPECT_EQ(probe->events.front(), "begin");
    EXPECT_EQ(probe->events.back(), "end");
}

TEST_F(PointerEventsTest, TheCanvasFollowsTheScreensShapeAndIsLetterboxedBeyondIt) {
    struct Case {
        int w, h;
        Vec2 canvas;  // the canvas in world units
        Vec2 px, world;
    };
    // In these cases the canvas is at least 1080 x 1920 and one side grows with the window's
    // shape, up to 1440 wide or 2520 high. For 1080 x 960 the 1440 x 1920 canvas is drawn at half
    // scale, 720 pixels wide, which leaves bars of (1080 - 720) / 2 = 180; pixel 180 is therefore
    // world x 0. For 540 x 1920 the canvas takes 1260 pixels of height, so bars of 330 lie above
    // and below.
    const Case cases[] = {
        {540, 960, {1080, 1920}, {0, 960}, {0, 0}},           // 16:9 at half scale: bottom-left
        {540, 960, {1080, 1920}, {270, 480}, {540, 960}},     // centre
        {1080, 2400, {1080, 2400}, {540, 0}, {540, 2400}},    // 20:9: a taller canvas, top edge
        {1536, 2048, {1440, 1920}, {768, 1024}, {720, 960}},  // 4:3: a wider canvas
        {1080, 960, {1440, 1920}, {180, 960}, {0, 0}},        // wider than 4:3: bars at the sides
        {540, 1920, {1080, 2520}, {270, 960}, {540, 1260}},   // taller than 21:9: bars above, below
    };
    for (const Case& c : cases) {
        engine->viewport().SetWindowSize(c.w, c.h);
        const Rect canvas = engine->viewport().CanvasRect();
        EXPECT_NEAR(canvas.width, c.canvas.x, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas.height, c.canvas.y, 0.01) << c.w << "x" << c.h;
        // Window y runs down from the top and world y up from the bottom, so pixel y 960 in a 960
        // high window is world y 0.
        Vec2 w = engine->viewport().ScreenToWorld(c.px);
        EXPECT_NEAR(w.x, c.world.x, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(w.y, c.world.y, 0.01) << c.w << "x" << c.h;
    }
}

TEST_F(PointerEventsTest, TheSafeAreaIsTheCanvasLessTheInsetsInWorldUnits) {
    Viewport& view = engine->viewport();
    view.SetWindowSize(1170, 2532);  // 1080 world units wide: 1.0833 pixels each
    // The order is top, right, bottom, left: 34 raises the lower edge by about 31.4 units and 47
    // lowers the upper one by about 43.4.
    view.SetSafeAreaInsets({47, 0, 34, 0});
    const float k = 1170.0f / 1080.0f;
    const Rect safe = view.SafeRect();
    EXPECT_NEAR(safe.x, 0, 0.01);
    EXPECT_NEAR(safe.y, 34 / k, 0.01);
    EXPECT_NEAR(safe.width, 1080, 0.01);
    EXPECT_NEAR(safe.y + safe.height, 2532 / k - 47 / k, 0.01);
    // Insets inside a letterbox bar cost the canvas nothing; negative ones count as none.
    view.SetWindowSize(1080, 960);  // bars of 180 px at the sides
    // The left inset of 200 reaches 20 pixels past the 180 pixel bar, which is 40 units at half
    // scale. The right inset of 100 ends inside its bar and the top one is negative, so neither
    // takes anything.
    view.SetSafeAreaInsets({-5, 100, 0, 200});
    EXPECT_NEAR(view.SafeRect().x, 20 / 0.5f, 0.01);
    EXPECT_NEAR(view.SafeRect().width, 1440 - 40, 0.01);
    EXPECT_NEAR(view.SafeRect().y + view.SafeRect().height, 1920, 0.01);
    // The scene follows the viewport at the next layout.
    engine->RunLayout();
    EXPECT_EQ(engine->scene().safeRect(), view.SafeRect());
    EXPECT_EQ(engine->scene().canvasRect(), view.CanvasRect());
}

TEST(ViewportText, SizesAndInsetsParseOnlyWhenWellFormed) {
    int w = 0, h = 0;
    EXPECT_TRUE(Viewport::ParseSize("1170x2532", w, h));
    EXPECT_EQ(w, 1170);
    EXPECT_EQ(h, 2532);
    // Besides malformed text, the list has well-formed sizes that are refused for being too small
    // (10) or too large (99999).
    for (const char* bad : {"", "1080", "1080x", "x1920", "10x1920", "1080x1920x", "1080*1920",
                            "99999x1920", "-1080x1920"})
        EXPECT_FALSE(Viewport::ParseSize(bad, w, h)) << bad;
    Insets in;
    EXPECT_TRUE(Insets::Parse("47,0,34.5,0", in));
    EXPECT_EQ(in, (Insets{47, 0, 34.5f, 0}));
    // A trailing space, a fifth number, a negative inset and one of 20000 are all refused, so the
    // whole text must match and each number must be in range.
    for (const char* bad : {"", "47", "47,0,34", "47,0,34,0,1", "47;0;34;0", "a,0,0,0", "-1,0,0,0",
                            "0,0,0,20000", "1,2,3,4 "})
        EXPECT_FALSE(Insets::Parse(bad, in)) << bad;
    EXPECT_EQ(in, (Insets{47, 0, 34.5f, 0}));  // a refused text leaves the insets alone
}

}  // namespace
}  // namespace lm::testing
