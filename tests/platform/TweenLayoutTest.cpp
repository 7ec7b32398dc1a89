// Tweens, the layout passes and the animation player.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/Animator.h"
#include "platform/FitToChildren.h"
#include "platform/LayoutGroup.h"
#include "platform/Tween.h"
#include "platform/VerticalLayoutGroup.h"
#include "tests/platform/EngineFixture.h"

namespace lm::testing {
namespace {

// Runs tweens, layout groups, the animator and the child-fitting frame through engine frames and
// checks the rects and events they leave. Each test builds objects under the fixture's canvas,
// changes them, lets time pass with Seconds or Frames, and then reads the result. Resetting a
// tween or playing a state is expected to show at once, while layout and fitting are checked only
// after a frame has run. CountingLayout writes a number for each pass into one vector, so both the
// order and the count of passes can be read from it.
class CountingLayout : public Behaviour<CountingLayout, LayoutGroup> {
  public:
    std::vector<int> passes;
    // LayoutGroup's own version still runs here before the 1 is recorded; the other three
    // overrides replace theirs with the recording alone.
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        passes.push_back(1);
    }
    void SetLayoutHorizontal() override { passes.push_back(2); }
    void CalculateLayoutInputVertical() override { passes.push_back(3); }
    void SetLayoutVertical() override { passes.push_back(4); }
};

using TweenLayoutTest = EngineTest;

TEST_F(TweenLayoutTest, TweenPlaysOnEnableEndsOnceAndResets) {
    GameObject* o = scene().CreateObject("o", canvas);
    auto* t = o->AddComponent<Tween>();
    // Switched off while its fields are filled in; PlayForward switches it on again.
    t->SetEnabled(false);
    t->kind = Tween::Kind::Scale;
    t->from = {0, 0};
    t->to = {2, 2};
    t->duration = 0.5f;
    int ends = 0;
    t->onFinished.AddListener([&] { ++ends; });

    t->ResetToBeginning();
    // No frame has run since the reset, so the reset itself must write the start value.
    EXPECT_EQ(o->rect().localScale, (Vec2{0, 0}));
    t->PlayForward();
    Seconds(0.25);
    // Half of the 0.5 s is gone, so the scale is halfway from 0 to 2. The tolerance leaves room
    // for time advancing in whole frames.
    EXPECT_NEAR(o->rect().localScale.x, 1.0, 0.05);
    Seconds(0.5);
    // 0.75 s have passed for a 0.5 s tween, yet the match is exact: the last step must land on
    // `to` and not overshoot it.
    EXPECT_EQ(o->rect().localScale, (Vec2{2, 2}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(t->enabled()) << "a finished tween disables itself";
    Seconds(0.5);
    EXPECT_EQ(ends, 1);

    t->ResetToBeginning();
    t->PlayForward();
    Seconds(0.6);
    EXPECT_EQ(ends, 2) << "reset and play again reports a second end";
}

TEST_F(TweenLayoutTest, TweenDelayAndTimeScale) {
    GameObject* o = scene().CreateObject("o", canvas);
    auto* t = o->AddComponent<Tween>();
    t->SetEnabled(false);
    t->kind = Tween::Kind::Rotation;
    t->from = {0, 0};
    t->to = {90, 0};
    t->duration = 1;
    t->delay = 0.5f;
    // Enabling is enough to start it here, with no call to PlayForward. The delay runs first, so
    // the next half second passes with the rotation still at 0.
    t->SetEnabled(true);
    Seconds(0.5);
    EXPECT_NEAR(o->rect().localRotation, 0, 0.01);
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_NEAR(o->rect().localRotation, 0, 2) << "a scaled tween stands still at time scale 0";
    // Changed while the tween is under way: it goes on from where it stood. Half of its 1 s
    // duration gives 45 of the 90 degrees; had the second at time scale 0 been caught up, it would
    // already be at 90.
    t->ignoreTimeScale = true;
    Seconds(0.5);
    EXPECT_NEAR(o->rect().localRotation, 45, 3);
}

// Time standing still (a pause of the game) holds a tween at its start; it is not over there,
// and plays to its end once time runs (a crate dropped while the first-run question was up).
TEST_F(TweenLayoutTest, ATweenStartedWhileTimeStandsStillPlaysOnceTimeRuns) {
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "reverse");
        GameObject* o = scene().CreateObject("o", canvas);
        auto* t = o->AddComponent<Tween>();
        t->SetEnabled(false);
        t->kind = Tween::Kind::Position;
        t->from = {0, 240};
        t->to = {0, 0};
        t->duration = 0.5f;
        // A reverse play needs to begin at the end position, so the tween is first brought there
        // while time still runs.
        if (!forward) {  // played to its end first
            t->PlayForward();
            Seconds(0.6);
            ASSERT_EQ(o->rect().anchoredPosition, t->to);
        }
        int ends = 0;
        // Added after the reverse case's forward run, so that the end of that run is not counted.
        t->onFinished.AddListener([&] { ++ends; });
        // Time stops before the play call, so the first frame the tween sees already has no time
        // in it.
        Time::SetTimeScale(0);
        if (forward) {
            t->ResetToBeginning();
            t->PlayForward();
        } else {
            t->PlayReverse();
        }
        // Twice the duration. Forward must still stand at y 240 and reverse at y 0.
        Seconds(1);
        EXPECT_EQ(o->rect().anchoredPosition, forward ? t->from : t->to);
        EXPECT_TRUE(t->enabled()) << "still to play";
        EXPECT_EQ(ends, 0);
        // Needed by the next turn of the loop too, whose forward run would otherwise never move.
        Time::SetTimeScale(1);
        Seconds(0.6);
        EXPECT_EQ(o->rect().anchoredPosition, forward ? t->to : t->from);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(t->enabled());
    }
}

TEST_F(TweenLayoutTest, LayoutPassesRunInOrderOnlyWhenMarked) {
    GameObject* g = scene().CreateObject("g", canvas);
    auto* layout = g->AddComponent<CountingLayout>();
    Frames(1);
    EXPECT_EQ(layout->passes, (std::vector<int>{1, 2, 3, 4}));
    Frames(2);
    EXPECT_EQ(layout->passes.size(), 4u) << "nothing changed: no pass";
    scene().CreateObject("child", g);
    Frames(1);
    EXPECT_EQ(layout->passes.size(), 8u) << "a new child marks the group";
    EXPECT_EQ(layout->rectChildren().size(), 1u);
    g->child(0)->SetActive(false);
    Frames(1);
    EXPECT_EQ(layout->rectChildren().size(), 0u) << "hiding a child marks it too";
    layout->SetDirty();
    Frames(1);
    // Four rounds of four passes: the first frame, the new child, the hidden child and SetDirty.
    // The round for the hidden child is counted only here.
    EXPECT_EQ(layout->passes.size(), 16u);
}

TEST_F(TweenLayoutTest, VerticalListStacksChildrenFromTheTop) {
    GameObject* list = scene().CreateObject("list", canvas);
    list->rect().sizeDelta = {500, 1000};
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->padding.top = 20;
    // The rows have no width of their own; the 500 checked below must come from the list.
    for (int i = 0; i < 3; ++i) scene().CreateObject("row", list)->rect().sizeDelta = {0, 100};
    Frames(1);
    Rect lr = list->rect().worldRect();
    for (int i = 0; i < 3; ++i) {
        Rect r = list->child(static_cast<size_t>(i))->rect().worldRect();
        EXPECT_FLOAT_EQ(r.width, 500);
        // World y grows upwards, so this is the distance from the list's top edge down to the
        // row's top edge. With 20 of padding, and 100 of height plus 10 of spacing per row, it
        // gives 20, 130 and 240.
        EXPECT_FLOAT_EQ(lr.y + lr.height - (r.y + r.height), 20 + i * 110.0f);
    }
}

TEST_F(TweenLayoutTest, AnimatorPlaysNamedStatesAndMovesOn) {
    GameObject* o = scene().CreateObject("o", canvas);
    auto* a = o->AddComponent<Animator>();
    a->states.push_back({"drop",
                         0.5f,
                         false,
                         "idle",
                         {{AnimationTrack::Property::OffsetY, {{0, 300}, {0.5f, 0}}}}});
    // Only the scale is animated here, so the y offset stays at the 0 where "drop" left it.
    a->states.push_back(
        {"idle", 1, true, "", {{AnimationTrack::Property::Scale, {{0, 1}, {0.5f, 1.1f}, {1, 1}}}}});
    std::vector<std::string> ended;
    a->onStateEnd.AddListener([&](const std::string& s) { ended.push_back(s); });
    a->Play("drop");
    // The first key is applied by Play itself, before any frame.
    EXPECT_FLOAT_EQ(o->rect().anchoredPosition.y, 300);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(o->rect().anchoredPosition.y, 0);
    // After 0.6 s "drop" has ended and "idle" is about 0.1 s into its 1 s, so one name is listed.
    EXPECT_EQ(ended, (std::vector<std::string>{"drop"}));
    EXPECT_TRUE(a->IsPlaying("idle"));
}

// A frame fitted around the shown children of a grid follows every change of what it is fitted
// from, made between frames in any way, however long nothing moved before.
TEST_F(TweenLayoutTest, FrameFitFollowsEveryChangeOfTheChildrenItSurrounds) {
    GameObject* area = scene().CreateObject("area", canvas);
    area->rect().Stretch(40, 40, 40, 40);
    GameObject* grid = scene().CreateObject("grid", area);
    grid->rect().SetSize({600, 600});
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(scene().CreateObject("cell", grid));
        cells.back()->rect().SetSize({100, 100});
        cells.back()->rect().anchoredPosition = {-200.0f + 200.0f * static_cast<float>(i), 0};
    }
    GameObject* frame = scene().CreateObject("frame", area);
    auto* fit = frame->AddComponent<FitToChildren>();
    fit->target = grid;
    fit->marginLeft = fit->marginRight = fit->marginBottom = fit->marginTop = 10;

    // The world rect the frame should have: the shown cells' bounds plus the margins.
    auto expected = [&] {
        // The first shown cell is taken as it is; joining it to an empty rect would stretch the
        // bounds to the world's origin.
        bool any = false;
        Rect b;
        for (size_t i = 0; i < grid->childCount(); ++i) {
            const GameObject* c = grid->child(i);
            if (!c->activeSelf()) continue;
            const Rect r = c->rect().worldRect();
            if (any) {
                // The right and top edges are worked out before b.x and b.y move. With b from 100
                // to 200 and r from 0 to 100, x1 is 200 and the width 200; taken after the move,
                // the right edge would come out as 100.
                const float x1 = std::max(b.x + b.width, r.x + r.width);
                const float y1 = std::max(b.y + b.height, r.y + r.height);
                b.x = std::min(b.x, r.x), b.y = std::min(b.y, r.y);
                b.width = x1 - b.x, b.height = y1 - b.y;
            } else {
                b = r;
            }
            any = true;
        }
        // The margins are added in world units and are not scaled with the grid. Bounds from 0 to
        // 500 with margins of 10 become -10 to 510, a width of 520.
        return Rect{b.x - fit->marginLeft, b.y - fit->marginBottom,
                    b.width + fit->marginLeft + fit->marginRight,
                    b.height + fit->marginBottom + fit->marginTop};
    };
    auto near = [](const Rect& a, const Rect& b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f &&
               std::abs(a.width - b.width) < 0.01f && std::abs(a.height - b.height) < 0.01f;
    };
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes add up and their order matters: the hidden cell is shown again before later
    // entries use it, and cells[1] must not be touched after the entry that destroys it.
    const Change changes[] = {
        {"a cell moves", [&] { cells[2]->rect().anchoredPosition.y += 150; }},
        {"a cell grows",
         [&] {
             cells[0]->rect().sizeDelta = {180, 120};
         }},
        {"a cell is hidden", [&] { cells[2]->SetActive(false); }},
        {"it is shown again", [&] { cells[2]->SetActive(true); }},
        {"a cell is scaled",
         [&] {
             cells[1]->rect().localScale = {2.5f, 2.5f};
         }},
        {"a cell is turned", [&] { cells[0]->rect().localRotation = 45; }},
        {"a cell's pivot moves",
         [&] {
             cells[2]->rect().pivot = {0, 1};
         }},
        {"a cell's anchors move",
         [&] {
             cells[1]->rect().SetAnchor({0, 0});
         }},
        {"the grid moves",
         [&] {
             grid->rect().anchoredPosition = {30, -70};
         }},
        {"the grid is scaled",
         [&] {
             grid->rect().localScale = {0.5f, 0.5f};
         }},
        {"the grid's parent shrinks", [&] { area->rect().Stretch(140, 40, 40, 240); }},
        {"a cell is added",
         [&] {
             // Not added to `cells`; expected() walks the grid's children and so still counts it.
             GameObject* c = scene().CreateObject("cell", grid);
             c->rect().SetSize({50, 50});
             c->rect().anchoredPosition = {260, 260};
         }},
        {"a cell is removed", [&] { scene().Destroy(cells[1]); }},
        {"the frame is moved by hand",
         [&] {
             // Nothing the fit measures has changed here, so it must also notice that its own rect
             // was altered.
             frame->rect().anchoredPosition = {1, 1};
         }},
        {"the frame is resized by hand",
         [&] {
             frame->rect().sizeDelta = {5, 5};
         }},
        {"the margins change",
         [&] {
             // Unequal values, so that mixed-up sides would show.
             fit->marginLeft = 30;
             fit->marginTop = 0;
         }},
    };
    Frames(2);
    ASSERT_TRUE(near(frame->rect().worldRect(), expected()));
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        Frames(30);  // long quiet before the change
        c.apply();
        // A single frame: a fit that lags one frame behind fails.
        Frames(1);
        EXPECT_TRUE(near(frame->rect().worldRect(), expected()));
    }
}

}  // namespace
}  // namespace lm::testing
