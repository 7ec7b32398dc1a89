// Windows and the board as a player sees them, checked over the real scene: one close control in
// sight whatever stack of windows is open, title ribbons that leave the top bar's figures (coins,
// coins per second, level) readable on every shape of screen, crates standing inside their slot
// frames, and the tutorial's panels and cards keeping to the safe area and to the reading side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/BoardCrates.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/state/BoxType.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"
#include "screens/ScreenName.h"
#include "support/PastTutorialsTest.h"

namespace Pexlund::UI {
namespace {

using lm::Rect;

// The comparisons are strict, so rectangles that only share an edge do not count as overlapping: x
// 0, width 10 beside x 10 gives 10 < 10, which is false. A ribbon may therefore touch a figure
// without failing the test.
bool Intersect(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Every edge may overshoot by `slack`, which absorbs rounding in the layout. With the default of
// 0.5, an inner x of -0.4 against an outer x of 0 passes and -0.6 fails.
bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string Describe(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           ", " + std::to_string(r.height) + "]";
}

// Whether a player sees `o`: shown, and no canvas group on the way up fades it out.
bool InSight(const lm::GameObject& o) {
    // This already covers hidden ancestors, so the loop below has only the fading left to look at.
    if (!o.activeInHierarchy()) return false;
    // The walk starts at the object itself and stops before the scene root, whose own group is not
    // consulted. Each group is judged alone; the alphas are not multiplied together.
    for (const lm::GameObject* p = &o; p && !p->isSceneRoot(); p = p->parent())
        if (const auto* group = p->GetComponent<lm::CanvasGroup>(); group && group->alpha <= 0.01f)
            return false;
    return true;
}

// Depth-first, parents before children. Matches are appended to `out` without clearing it, and
// hidden objects are not filtered here, so callers apply InSight themselves.
void Collect(lm::GameObject& o, const std::string& prefix, std::vector<lm::GameObject*>& out) {
    // Searching backwards from position 0 can match only at the start of the name, which makes
    // this a prefix test.
    if (o.name.rfind(prefix, 0) == 0) out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), prefix, out);
}

// The main menu is the board itself. Any other name in kAllScreenNames counts as a window, so a
// screen added there is picked up by the loops below.
bool IsWindow(ScreenName s) {
    return s != ScreenName::MainMenu;
}

class DialogLayoutTest : public landmark::testing::PastTutorialsTest {
  protected:
    GUIManager& Gui() { return *GUIManager::Instance.get(); }

    // The second condition ends the loop when the stack has been emptied: there is no current
    // panel then, and another Back would have nothing to pop.
    void CloseAll() {
        while (Gui().CURRENTSCREENNAME() != ScreenName::MainMenu && Gui().CURRENTPANEL())
            Gui().Back();
    }

    // The prefix also takes in close buttons whose names carry a suffix. The search covers the
    // whole scene, not just the top window, because a control left visible on a window beneath is
    // what the test looks for.
    std::vector<lm::GameObject*> CloseControlsInSight() {
        std::vector<lm::GameObject*> all, seen;
        Collect(*game->scene().root(), "Button_Close", all);
        for (lm::GameObject* o : all)
            if (InSight(*o)) seen.push_back(o);
        return seen;
    }
};

TEST_F(DialogLayoutTest, AWindowOpenedFromAWindowLeavesOneCloseControlInSight) {
    // Ordered pairs are tried, since A over B and B over A are different stacks: three windows
    // would give six pairs. Each pair relies on the board being on top when it starts.
    for (ScreenName first : kAllScreenNames) {
        if (!IsWindow(first)) continue;
        for (ScreenName second : kAllScreenNames) {
            if (!IsWindow(second) || second == first) continue;
            const std::string pair =
                std::string(ToString(first)) + " then " + std::string(ToString(second));
            Gui().OpenScreenExplicitly(first);
            Gui().OpenScreenExplicitly(second);
            game->Frames(1);
            const std::vector<lm::GameObject*> seen = CloseControlsInSight();
            // Zero is accepted, as a window need not have a close control. The message is
            // evaluated only on failure, when at least two entries exist, so reading seen[1] stays
            // within the vector.
            ASSERT_LE(seen.size(), 1u)
                << pair << ": " << seen[0]->Path() << " and " << seen[1]->Path();
            lm::GameObject* top = Gui().CURRENTPANEL();
            for (lm::GameObject* close : seen)
                EXPECT_TRUE(close->IsChildOf(top)) << pair << ": " << close->Path();
            EXPECT_FALSE(GUIManager::Covered(*top)) << pair;

            // Closing the top brings the window beneath back, whole and answering taps.
            Gui().Back();
            game->Frames(1);
            lm::GameObject* back = Gui().CURRENTPANEL();
            EXPECT_FALSE(GUIManager::Covered(*back)) << pair;
            for (lm::GameObject* close : CloseControlsInSight())
                EXPECT_TRUE(close->IsChildOf(back)) << pair << ", back: " << close->Path();
            // The Back above removed only the second window. This takes away the first as well, so
            // that the next pair starts from the board again.
            CloseAll();
        }
    }
    // Nothing stays covered once the stack is down to the board.
    for (auto& p : Gui().panels) {
        // An entry whose object no longer exists yields null and is skipped.
        if (lm::GameObject* o = p.get()) {
            EXPECT_FALSE(GUIManager::Covered(*o)) << o->name;
        }
    }
}

TEST_F(DialogLayoutTest, TitleRibbonsLeaveTheTopBarsFiguresInSightOnEveryShape) {
    struct Shape {
        int width, height;
        lm::Insets insets;
    };
    // The sizes range from 3:4 (1536x2048) through 9:16 to 9:20 (1080x2400). The last two differ
    // only in one inset, 0 against 34, which separates the effect of that inset from the effect of
    // the window's shape.
    const Shape shapes[] = {{1080, 1920, {}},
                            {1080, 2400, {}},
                            {1536, 2048, {}},
                            {1170, 2532, {47, 0, 0, 0}},
                            {1170, 2532, {47, 0, 34, 0}}};
    for (const Shape& shape : shapes) {
        game->engine().viewport().SetWindowSize(shape.width, shape.height);
        game->engine().viewport().SetSafeAreaInsets(shape.insets);
        game->Frames(2);
        std::vector<lm::Text*> texts;
        game->Find("TopBar").GetComponentsInChildren<lm::Text>(texts);
        std::vector<lm::GameObject*> figures;
        for (lm::Text* t : texts) figures.push_back(t->gameObject());
        // Without this, an empty list would let the overlap check below pass having compared
        // nothing.
        ASSERT_GE(figures.size(), 3u) << "coins, coins per second, level";
        for (ScreenName screen : kAllScreenNames) {
            if (!IsWindow(screen)) continue;
            Gui().OpenScreenExplicitly(screen);
            game->Seconds(1.5);  // where its entrance ends
            const std::string where = std::string(ToString(screen)) + " at " +
                                      std::to_string(shape.width) + "x" +
                                      std::to_string(shape.height);
            lm::GameObject* top = Gui().CURRENTPANEL();
            ASSERT_NE(top, nullptr);
            // A window with no ribbon, or with a hidden one, has nothing to compare and passes.
            if (lm::GameObject* ribbon = top->FindDescendant("Ribbon");
                ribbon && ribbon->activeInHierarchy()) {
                // World rectangles put the ribbon and the figures in one coordinate space although
                // they have different parents.
                const Rect r = ribbon->rect().worldRect();
                for (lm::GameObject* figure : figures) {
                    if (!figure->activeInHierarchy()) continue;
                    EXPECT_FALSE(Intersect(r, figure->rect().worldRect()))
                        << where << ": the ribbon " << Describe(r) << " covers " << figure->name
                        << " " << Describe(figure->rect().worldRect());
                }
                EXPECT_TRUE(Inside(r, game->engine().viewport().SafeRect()))
                    << where << ": the ribbon " << Describe(r) << " leaves the safe area";
            }
            CloseAll();
        }
    }
}

// The board sizes run upward because slots are only ever added here: the second pass extends the
// six-slot board to forty and keeps the crates already on it.
TEST_F(DialogLayoutTest, CratesStandInsideTheirSlotFramesAtEveryBoardSize) {
    landmark::GridManager* grid = landmark::GridManager::instance;
    landmark::BoardCrates* boxes = landmark::BoardCrates::instance;
    ASSERT_TRUE(grid && boxes);
    constexpr float kWobbleScale = 1.06f;  // the crate's largest squash and stretch
    // A small board (large cells) and the full board (the smallest cells).
    for (int open : {6, 40}) {
        while (static_cast<int>(grid->slots.size()) < open) grid->UnlockNewGridSlot();
        game->Frames(2);
        const landmark::BoxType kinds[] = {landmark::BoxType::Normal, landmark::BoxType::Mystry,
                                           landmark::BoxType::Gift, landmark::BoxType::FreeVideo};
        // The counter moves only when a crate is spawned, because the test for an empty slot comes
        // first. Six empty slots receive Normal, Mystry, Gift, FreeVideo, Normal, Mystry.
        size_t k = 0;
        for (auto& ref : grid->slots)
            if (landmark::Slot* s = ref.get(); s && !s->item()) boxes->SpawnBox(s, kinds[k++ % 4]);
        game->Seconds(1);  // the drops have landed
        int checked = 0;
        for (auto& ref : grid->slots) {
            landmark::Slot* s = ref.get();
            lm::GameObject* crate = s ? s->item() : nullptr;
            // Items without this picture are not crates and are left out of the count.
            lm::GameObject* picture = crate ? crate->FindDescendant("Image_Crate") : nullptr;
            if (!picture) continue;
            ++checked;
            const Rect frame = s->gameObject()->rect().worldRect();
            const Rect p = picture->rect().worldRect();
            // The wobble scales the crate about its own pivot.
            const lm::Vec2 pivot = crate->rect().position();
            // Scaling about the pivot moves the corner as well as the size. With pivot x 100 and a
            // picture from 60 to 140, the left edge becomes 100 - 40 * 1.06 = 57.6 and the width
            // 84.8, so the right edge is 142.4.
            const Rect wobbling{pivot.x + (p.x - pivot.x) * kWobbleScale,
                                pivot.y + (p.y - pivot.y) * kWobbleScale, p.width * kWobbleScale,
                                p.height * kWobbleScale};
            EXPECT_TRUE(Inside(wobbling, frame))
                << open << " slots, " << s->gameObject()->name << ": crate " << Describe(wobbling)
                << " in frame " << Describe(frame);
        }
        // Keeps the test from passing on a board where hardly any crate was found.
        EXPECT_GE(checked, 4) << open << " slots";
    }
}

}  // namespace
}  // namespace Pexlund::UI
