// Layout by the safe area: screens keep to it, windows stay inside it, the board grows into a
// tablet's room, and a right-to-left language mirrors a screen and back. Small trees on a bare
// engine, then the real main screen at the shapes of today's phones and tablets.
#include <gtest/gtest.h>

#include <string>

#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "reskin/QorStrings.h"
#include "screens/FitWithinParent.h"
#include "screens/MirrorForRtl.h"
#include "screens/SafeArea.h"
#include "screens/ScaleToFitContent.h"
#include "support/PastTutorialsTest.h"
#include "tests/platform/EngineFixture.h"

namespace Pexlund::UI {
namespace {

using lm::Rect;
using lm::Vec2;

// The four sides are checked separately, so a failure shows which one is off and `what` names the
// case. The 0.05 world unit tolerance leaves room for float rounding in the layout.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.05) << what;
    EXPECT_NEAR(got.y, want.y, 0.05) << what;
    EXPECT_NEAR(got.width, want.width, 0.05) << what;
    EXPECT_NEAR(got.height, want.height, 0.05) << what;
}

// The bare-engine tests build on Screen(). The shown layout comes from the viewport set in each
// test, so a test sets its window before it runs frames.
class SafeLayoutTest : public lm::testing::EngineTest {
  protected:
    // The object fills the canvas first and SafeArea is added after. On a window without insets
    // the two rectangles are the same.
    lm::GameObject* Screen() {
        lm::GameObject* screen = scene().CreateObject("Screen", canvas);
        screen->rect().Stretch();
        screen->AddComponent<SafeArea>();
        return screen;
    }
};

// The canvas is at least 1080 x 1920 world units and the longer side grows. 1536 x 2048 is wider
// than 9:16, so the height stays 1920 and the width becomes 1536 * 1920 / 2048 = 1440.
TEST_F(SafeLayoutTest, AScreenKeepsToTheSafeAreaAndFollowsTheWindow) {
    engine->viewport().SetWindowSize(1170, 2532);
    engine->viewport().SetSafeAreaInsets({47, 0, 34, 0});
    lm::GameObject* screen = Screen();
    lm::GameObject* bar = scene().CreateObject("TopBar", screen);
    // Anchored across the top edge with its pivot there, the bar hangs down from that edge. A
    // sizeDelta of 0 adds nothing to the anchored width, and 260 is the full height.
    bar->rect().SetAnchors({0, 1}, {1, 1});
    bar->rect().pivot = {0.5f, 1};
    bar->rect().sizeDelta = {0, 260};
    Frames(1);
    const Rect safe = engine->viewport().SafeRect();
    ExpectRect(screen->rect().worldRect(), safe, "screen on a notched phone");
    // World y grows upwards, so the bar's lower edge is the safe area's top less 260. These insets
    // take nothing from the sides, which leaves the full width of 1080.
    ExpectRect(bar->rect().worldRect(), {0, safe.y + safe.height - 260, 1080, 260}, "top bar");

    // Turned into a tablet without insets: the bar spans the wider canvas at its top.
    engine->viewport().SetWindowSize(1536, 2048);
    engine->viewport().SetSafeAreaInsets({});
    Frames(1);
    ExpectRect(screen->rect().worldRect(), {0, 0, 1440, 1920}, "screen on a tablet");
    ExpectRect(bar->rect().worldRect(), {0, 1660, 1440, 260}, "top bar on a tablet");
}

// The margins count as part of the window and shrink with it: scale = room / (size + 2 * margin),
// the smaller of the two axes, at most 1. For 900 x 2200 that is 1920 / (2200 + 200) = 0.8, and
// for 1120 x 800 it is 1080 / (1120 + 80) = 0.9. Taking the margins off the room first would give
// 1720 / 2200 = 0.78 instead.
TEST_F(SafeLayoutTest, AWindowShrinksEvenlyToStayInsideButNeverGrows) {
    engine->viewport().SetWindowSize(1080, 1920);
    lm::GameObject* screen = Screen();
    struct Case {
        Vec2 size;
        float scale;
    };
    // The safe area is 1080 x 1920; the margins 40 and 100 on each side.
    const Case cases[] = {{{900, 800}, 1}, {{900, 2200}, 0.8f}, {{1120, 800}, 0.9f}};
    for (const Case& c : cases) {
        lm::GameObject* panel = scene().CreateObject("Panel", screen);
        panel->rect().sizeDelta = c.size;
        auto* fit = panel->AddComponent<FitWithinParent>();
        fit->marginX = 40;
        fit->marginY = 100;
        Frames(1);
        EXPECT_NEAR(panel->rect().localScale.x, c.scale, 1e-4) << c.size.x << "x" << c.size.y;
        // Compared exactly: both axes must carry the same factor, or the window's pictures and
        // texts would be stretched.
        EXPECT_EQ(panel->rect().localScale.x, panel->rect().localScale.y);
    }
}

// The scale is how well the content fits the present room, divided by how well it fits the
// designed one. The cells reach from -410 to 410, so the designed fit is 1020 / 820 = 1.244; a
// room 1122 wide fits 1122 / 820 = 1.368 times, and 1.368 / 1.244 = 1.1.
TEST_F(SafeLayoutTest, TheBoardGrowsOnlyPastItsDesignedRoomAndWithinItsBand) {
    lm::GameObject* area = scene().CreateObject("Area", canvas);
    area->rect().SetSize({1020, 1080});
    lm::GameObject* grid = scene().CreateObject("Grid", area);
    grid->rect().Stretch();
    for (int i = 0; i < 2; ++i) {
        lm::GameObject* cell = scene().CreateObject("Cell", grid);
        cell->rect().sizeDelta = {400, 300};
        cell->rect().anchoredPosition = {i == 0 ? -210.0f : 210.0f, 0};
    }
    lm::GameObject* hidden = scene().CreateObject("Hidden", grid);
    hidden->rect().anchoredPosition = {2000, 0};  // not shown: takes no room
    hidden->SetActive(false);
    auto* grow = grid->AddComponent<ScaleToFitContent>();
    grow->designedRoom = {1020, 1080};
    // The upper end of the band: a room 1440 wide would ask for 1440 / 1020 = 1.41 and is held at
    // 1.25.
    grow->maxScale = 1.25f;
    struct Case {
        Vec2 room;
        float scale;
    };
    // The content is 820 x 300: width-bound in the designed room.
    const Case cases[] = {
        {{1020, 1080}, 1},      // as designed
        {{1020, 1600}, 1},      // a taller phone: still width-bound
        {{1122, 1080}, 1.1f},   // 10 % wider
        {{1440, 1400}, 1.25f},  // a tablet: capped
        {{918, 1080}, 0.9f},    // narrower than designed: shrinks
    };
    for (const Case& c : cases) {
        area->rect().SetSize(c.room);
        // Applied by hand, so no frame has to run after the resize. One grid serves all the cases,
        // so a result must not build on the scale the case before left: 0.9 has to follow 1.25.
        grow->Apply();
        EXPECT_NEAR(grid->rect().localScale.x, c.scale, 1e-4) << c.room.x << "x" << c.room.y;
    }
}

TEST_F(SafeLayoutTest, ArabicMirrorsAScreenAndAnotherLanguageRestoresIt) {
    lm::GameObject* strings = scene().CreateObject("QorStrings");
    auto* table = strings->AddComponent<landmark::QorStrings>();
    lm::GameObject* screen = Screen();
    screen->AddComponent<MirrorForRtl>();
    lm::GameObject* row = scene().CreateObject("Row", screen);
    // Anchors, pivot and offset are all off centre, so a mirror that forgot one of them would put
    // the row in the wrong place.
    row->rect().SetAnchors({0, 0.5f}, {0.3f, 0.5f});
    row->rect().pivot = {0.2f, 0.5f};
    row->rect().anchoredPosition = {40, 7};
    auto* label = row->AddComponent<lm::Text>();
    label->alignment = lm::TextAnchor::MiddleLeft;
    lm::GameObject* bar = scene().CreateObject("Fill", row);
    auto* fill = bar->AddComponent<lm::Image>();
    fill->type = lm::Image::Type::Filled;
    fill->fillMethod = lm::Image::FillMethod::Horizontal;
    auto* bob = bar->AddComponent<lm::Tween>();
    bob->kind = lm::Tween::Kind::Position;
    bob->from = {14, -14};
    bob->to = {44, -44};
    // Switched off so that it does not move the bar during the frames; only its two end points are
    // of interest here.
    bob->SetEnabled(false);
    lm::GameObject* hand = scene().CreateObject("Hand", row);
    hand->AddComponent<FlipInRtl>();
    Frames(1);
    const Rect before = row->rect().worldRect();

    // Only the table's field changes and nothing tells the screen, so the mirror has to notice the
    // new language by itself within one frame.
    table->currentLanguage = "arabic";
    Frames(1);
    const Rect after = row->rect().worldRect();
    // A mirrored left edge is the canvas width less the old right edge. A row from 40 to 364, say,
    // would begin at 1080 - 364 = 716.
    EXPECT_NEAR(after.x, 1080 - (before.x + before.width), 0.05) << "the row swaps sides";
    EXPECT_NEAR(after.y, before.y, 0.05);
    EXPECT_EQ(label->alignment, lm::TextAnchor::MiddleRight);
    EXPECT_EQ(fill->fillOrigin, 1) << "the bar fills from the right";
    EXPECT_EQ(bob->from.x, -14);
    EXPECT_EQ(bob->to.x, -44);
    EXPECT_EQ(hand->rect().localScale.x, -1);

    // Going back must bring the first values exactly, not mirror the mirrored ones with rounding,
    // or a layout would drift a little with every change of language.
    table->currentLanguage = "german";
    Frames(1);
    ExpectRect(row->rect().worldRect(), before, "back in German");
    EXPECT_EQ(row->rect().anchoredPosition.x, 40);
    EXPECT_EQ(label->alignment, lm::TextAnchor::MiddleLeft);
    EXPECT_EQ(fill->fillOrigin, 0);
    EXPECT_EQ(bob->from.x, 14);
    EXPECT_EQ(hand->rect().localScale.x, 1);
}

// The real main screen at the common shapes: bars on the safe edges across its whole width,
// the board between them, and every control inside the safe area.
class MainScreenShapesTest : public landmark::testing::PastTutorialsTest {};

TEST_F(MainScreenShapesTest, BarsPinToTheSafeEdgesAtEveryShape) {
    struct Case {
        int w, h;
        lm::Insets insets;
    };
    const Case cases[] = {{1080, 1920, {}},
                          {1080, 2400, {}},
                          {1536, 2048, {}},
                          {1170, 2532, {47, 0, 34, 0}},
                          {1080, 2520, {0, 40, 0, 40}},
                          {1440, 1920, {20, 0, 20, 0}}};
    // One running game goes through all the shapes, so each layout has to follow from a resize
    // alone, without a restart.
    for (const Case& c : cases) {
        const std::string shape = std::to_string(c.w) + "x" + std::to_string(c.h);
        game->engine().viewport().SetWindowSize(c.w, c.h);
        game->engine().viewport().SetSafeAreaInsets(c.insets);
        game->Frames(2);
        const Rect safe = game->engine().viewport().SafeRect();
        const Rect top = game->Find("TopBand").rect().worldRect();
        const Rect bottom = game->Find("BottomBar").rect().worldRect();
        // A rectangle's y is its lower edge, so the top band is compared by y + height and the
        // bottom bar by y alone.
        EXPECT_NEAR(top.y + top.height, safe.y + safe.height, 0.05) << shape;
        EXPECT_NEAR(bottom.y, safe.y, 0.05) << shape;
        EXPECT_NEAR(top.width, safe.width, 0.05) << shape;
        EXPECT_NEAR(bottom.width, safe.width, 0.05) << shape;
        const Rect board = game->Find("BoardGrid").rect().worldRect();
        const Rect slot = game->Find("GridSlot - (1)").rect().worldRect();
        // Strict comparisons: the slot may not even touch the bars.
        EXPECT_GT(slot.y, bottom.y + bottom.height) << shape;
        EXPECT_LT(slot.y + slot.height, top.y) << shape;
        EXPECT_NEAR(board.center().x, safe.center().x, 0.5) << shape << ": the board is centred";
        for (const char* control : {"Button_Store", "Button_Settings", "Button_DoubleCoins"}) {
            const Rect r = game->Find(control).rect().worldRect();
            EXPECT_GE(r.x, safe.x - 0.05) << shape << " " << control;
            EXPECT_LE(r.x + r.width, safe.x + safe.width + 0.05) << shape << " " << control;
        }
    }
}

}  // namespace
}  // namespace Pexlund::UI
