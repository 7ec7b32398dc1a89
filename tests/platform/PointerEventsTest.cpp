// Pointer routing: top-most hit, blocking canvas groups, click versus drag, the drag threshold.
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "tests/platform/EngineFixture.h"

namespace lm::testing {
namespace {

// Sends pointer input to the engine's event system and looks at which object is hit, which
// handlers are called and whether a button's listener runs. Input goes in by two ways:
// PointerDown, PointerMove and PointerUp take world points and act at once, while the Queue calls
// take window pixels and are worked off in the next frame. DragProbe notes the calls it gets in
// order, so a test can compare a whole gesture with one list.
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
    // With anchor and pivot at the lower left, anchoredPosition is the offset from the parent's
    // lower left corner, so r reads as a plain rectangle in the parent. The Image gives the box
    // something a raycast can hit.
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
    // Both boxes cover (150, 150) and Front, created later, lies on top; (50, 50) is in Back
    // alone.
    EXPECT_EQ(engine->events().Raycast({150, 150}), front);
    EXPECT_EQ(engine->events().Raycast({50, 50}), back);
    auto* group = front->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(engine->events().Raycast({150, 150}), back);
    // Now the other switch: the group blocks again but the image opts out. Front is hit only while
    // both let it be.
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

    ev.PointerDown({150, 150});
    // Ten units from the press but still inside the button, which spans x from 100 to 300, so it
    // counts as a click.
    ev.PointerUp({160, 150});
    EXPECT_EQ(clicks, 1);

    ev.PointerDown({150, 150});
    ev.PointerUp({900, 900});  // released elsewhere
    EXPECT_EQ(clicks, 1);

    auto* group = b->AddComponent<CanvasGroup>();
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
    // 15 world units are 7.5 window pixels, short of the threshold, so the probe has seen the
    // press and nothing else.
    ev.QueuePointerMove(Px({165, 150}));
    Frames(1);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down"}));
    // 30 units from the press make 15 pixels. The distance counts from the press and not from the
    // last move, which lies just 7.5 pixels back; this move therefore gives both begin and the
    // first drag, and the next one the second drag.
    ev.QueuePointerMove(Px({180, 150}));
    ev.QueuePointerMove(Px({400, 400}));
    ev.QueuePointerUp(Px({400, 400}));
    Frames(1);
    EXPECT_EQ(probe->events,
              (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
}

TEST_F(PointerEventsTest, DraggingAwayFromAButtonInsideADraggableCancelsTheClick) {
    GameObject* list = Box("List", canvas, {0, 0, 800, 800});
    auto* probe = list->AddComponent<DragProbe>();
    GameObject* b = Box("Row", list, {10, 10, 300, 100});
    int clicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    auto& ev = engine->events();
    ev.PointerDown({50, 50});
    // Row reaches up to y 110, so this move leaves it and passes the threshold. The pointer then
    // returns and is released on the button, yet the drag that has begun keeps the click from
    // running.
    ev.PointerMove({50, 120});
    ev.PointerMove({50, 60});
    ev.PointerUp({50, 60});
    EXPECT_EQ(clicks, 0);
    // The first event is begin and not down: the press did not reach the list, but the drag passed
    // from the button up to the parent that handles drags.
    EXPECT_EQ(probe->events.front(), "begin");
    EXPECT_EQ(probe->events.back(), "end");
}

TEST_F(PointerEventsTest, ScreenToWorldLetterboxesTheReferenceCanvas) {
    struct Case {
        int w, h;
        Vec2 px, world;
    };
    // Window y runs down and world y runs up. The scale is the smaller of width / 1080 and height
    // / 1920, and the rest is split into two equal bars. For 1080 x 960 it is 0.5, so the canvas
    // is 540 pixels wide with bars of 270, and pixel x 270 is world x 0. For 540 x 1920 the bars
    // are 480 high, so pixel y 480 is the top edge, world y 1920.
    const Case cases[] = {
        {540, 960, {0, 960}, {0, 0}},          // exact half scale: bottom-left corner
        {540, 960, {270, 480}, {540, 960}},    // centre
        {1080, 960, {270, 480}, {0, 960}},     // wide window: bars left and right
        {540, 1920, {270, 480}, {540, 1920}},  // tall window: bars above and below
    };
    for (const Case& c : cases) {
        engine->viewport().SetWindowSize(c.w, c.h);
        Vec2 w = engine->viewport().ScreenToWorld(c.px);
        EXPECT_NEAR(w.x, c.world.x, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(w.y, c.world.y, 0.01) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace lm::testing
