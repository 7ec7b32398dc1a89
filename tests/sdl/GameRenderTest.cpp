// The game's own scene drawn offscreen as the window draws it: the main screen is not blank and
// its board slots, items and crate button are drawn where the scene places them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "RenderFixture.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/SlotType.h"
#include "game/state/Unit.h"
#include "platform/CanvasGroup.h"
#include "platform/FrameFingerprint.h"
#include "platform/headless/PointerDriver.h"
#include "support/GameHarness.h"
#include "support/TempDirectory.h"
#include "ui/TutorialManager.h"

namespace landmark {
namespace {

using lm::testing::Rgb;

class GameRenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 540, kHeight = 960;

    // The game on a store file, with both tutorials done and `slots` open board slots; with
    // `items`, every open slot holds an item (ids spread over the catalogue).
    void Launch(int slots, bool items) {
        lm::HeadlessOptions o;
        o.storePath = dir.File("prefs.sqlite");
        game = std::make_unique<testing::GameHarness>(o);
        TutorialManager::SetTUT_1_COMPLETE(true);
        TutorialManager::SetTUT_2_COMPLETE(true);
        DataProvider* data = DataProvider::instance;
        ASSERT_NE(data, nullptr);
        data->gameData->SetMaxGridSlots(slots);
        if (items)
            for (int i = 0; i < slots && i < static_cast<int>(data->slots.size()); ++i) {
                data->slots[static_cast<size_t>(i)]->SetType(SlotType::Unit);
                data->slots[static_cast<size_t>(i)]->SetUnit(
                    data->units[static_cast<size_t>(i) % data->units.size()]);
            }
        game->engine().prefs().Commit();
        game->Restart();
        game->Seconds(2.5);
    }
    void Draw() {
        game->engine().RunLayout();
        renderer.Render(game->engine());
    }
    // The mean colour of the middle of a world rect.
    Rgb MeanIn(const lm::Rect& w) const {
        const lm::Viewport& vp = game->engine().viewport();
        lm::Vec2 a = vp.WorldToScreen({w.x + w.width * 0.2f, w.y + w.height * 0.8f});
        lm::Vec2 b = vp.WorldToScreen({w.x + w.width * 0.8f, w.y + w.height * 0.2f});
        long r = 0, g = 0, bl = 0, n = 0;
        for (int y = static_cast<int>(a.y); y <= static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x) {
                Rgb c = Rgb::Of(renderer.Pixel(x, y));
                r += c.r;
                g += c.g;
                bl += c.b;
                ++n;
            }
        if (n == 0) return {0, 0, 0};
        return {int(r / n), int(g / n), int(bl / n)};
    }
    // How much the picture in an object's rect changes when the object is not drawn.
    int Contribution(lm::GameObject& o) {
        const lm::Rect r = o.rect().worldRect();
        Draw();
        Rgb with = MeanIn(r);
        auto* hide = o.AddComponent<lm::CanvasGroup>();
        hide->alpha = 0;
        hide->blocksRaycasts = false;
        Draw();
        Rgb without = MeanIn(r);
        game->scene().DestroyComponent(hide);
        return with.DistanceTo(without);
    }
    // Where a frame is saved: kept in $LM_TEST_SCREENSHOT_DIR when that is set, for a look.
    std::string ShotPath(const std::string& name) const {
        const char* keep = std::getenv("LM_TEST_SCREENSHOT_DIR");
        return keep && *keep ? (std::filesystem::path(keep) / name).string() : dir.File(name);
    }
    std::vector<lm::GameObject*> OpenSlots() const {
        std::vector<lm::GameObject*> out;
        if (auto* grid = GridManager::instance.get())
            for (const auto& s : grid->slots)
                if (Slot* slot = s.get(); slot && slot->gameObject()->activeInHierarchy())
                    out.push_back(slot->gameObject());
        return out;
    }

    lm::test::TempDirectory dir;
    std::unique_ptr<testing::GameHarness> game;
    lm::OffscreenRenderer renderer{kWidth, kHeight};
};

TEST_F(GameRenderTest, MainScreenIsDrawnWithItsBoardAndCrateButtonInPlace) {
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    Launch(6, false);
    Draw();
    const std::string png = ShotPath("main.png");
    ASSERT_TRUE(renderer.SavePng(png));
    EXPECT_GT(std::filesystem::file_size(png), 20000u);

    std::set<uint32_t> colours;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) colours.insert(renderer.Pixel(x, y));
    EXPECT_GT(colours.size(), 300u) << "the frame is nearly blank";

    std::vector<lm::GameObject*> slots = OpenSlots();
    ASSERT_EQ(slots.size(), 6u);
    const lm::Rect board = game->Find("BoardArea").rect().worldRect();
    for (lm::GameObject* s : slots) {
        SCOPED_TRACE(s->name);
        const lm::Rect r = s->rect().worldRect();
        EXPECT_GT(r.width, 100);
        EXPECT_TRUE(board.Contains(r.min()) && board.Contains(r.max())) << "outside the board area";
        EXPECT_GT(Contribution(*s), 6) << "the slot does not show where the scene has it";
    }
    lm::GameObject& crateButton = game->Find("Button_Box");
    EXPECT_GT(Contribution(crateButton), 6);
}

TEST_F(GameRenderTest, FullBoardShowsFortySeparateSlotsWithTheirItems) {
    Launch(GridManager::kBoardSlots, true);
    Draw();
    ASSERT_TRUE(renderer.SavePng(ShotPath("full-board.png")));
    std::vector<lm::GameObject*> slots = OpenSlots();
    ASSERT_EQ(slots.size(), 40u);
    const lm::Rect screen{0, 0, lm::kReferenceWidth, lm::kReferenceHeight};
    for (size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(slots[i]->name);
        const lm::Rect r = slots[i]->rect().worldRect();
        EXPECT_TRUE(screen.Contains(r.min()) && screen.Contains(r.max()));
        for (size_t j = i + 1; j < slots.size(); ++j) {
            lm::Rect both = lm::Rect::Intersect(r, slots[j]->rect().worldRect());
            EXPECT_LT(both.width * both.height, r.width * r.height * 0.02f)
                << "overlaps " << slots[j]->name;
        }
        lm::GameObject* item = slots[i]->GetComponent<Slot>()->item();
        ASSERT_NE(item, nullptr);
        EXPECT_GT(Contribution(*item), 6) << "its item is not drawn";
    }
}

// A merge into a monument already found plays a burst behind the merged item that a player can
// see: drawn for well over a tenth of a second, every frame of it a changed frame (the window
// draws only on change), and gone within a second.
TEST_F(GameRenderTest, MergeBurstIsSeenForMostOfASecondAndThenGoes) {
    Launch(6, true);
    DataProvider* data = DataProvider::instance;
    Slot* from = GridManager::instance->gridSlots[0].get();
    Slot* onto = GridManager::instance->gridSlots[1].get();
    ASSERT_TRUE(from && onto && from->item() && onto->item());
    // Two equal items whose next level is already known: no announcement covers the board.
    for (Slot* s : {from, onto}) {
        s->item()->GetComponent<DragableUnit>()->unit = data->units[2];
        s->item()->GetComponent<DragableUnit>()->UpdateUnit();
    }
    data->units[3]->SetStatus(UnitStatus::unlocked);
    game->pointer().Drag(lm::PointerDriver::CenterOf(*from->item()),
                         lm::PointerDriver::CenterOf(*onto->gameObject()));
    lm::GameObject* merged = onto->item();
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->GetComponent<DragableUnit>()->unit, data->units[3]);
    lm::GameObject* shine = merged->FindChild("MergeShine");
    ASSERT_NE(shine, nullptr);

    lm::FrameFingerprint fingerprint;
    uint64_t last = fingerprint.Of(game->scene(), kWidth, kHeight);
    int changed = 0, seen = 0;
    const int frames = static_cast<int>(1.0 / testing::GameHarness::kFrame);
    for (int i = 1; i <= frames; ++i) {
        game->Frames(1);
        const uint64_t now = fingerprint.Of(game->scene(), kWidth, kHeight);
        changed += now != last;
        last = now;
        const auto* picture = shine->GetComponent<lm::Image>();
        if (shine->activeInHierarchy() && picture->color.a > 0.15f) ++seen;
        if (i % 12 == 0 && i <= 48) {  // a look at it every fifth of a second
            Draw();
            ASSERT_TRUE(renderer.SavePng(ShotPath("merge-burst-" + std::to_string(i) + ".png")));
        }
    }
    const int seenMs = seen * 1000 / frames;
    EXPECT_GE(seenMs, 400) << "the burst is seen too briefly";
    EXPECT_LE(seenMs, 800);
    EXPECT_GE(changed, seen) << "a frame of the burst did not count as changed";
    EXPECT_LT(shine->GetComponent<lm::Image>()->color.a, 0.01f) << "the burst has not faded";
}

}  // namespace
}  // namespace landmark
