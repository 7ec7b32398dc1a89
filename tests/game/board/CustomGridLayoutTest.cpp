// The board grid: choosing the layout class by the number of shown slots, placing the cells, and
// the item, picture and crate sizes derived from the designer sizes.
#include <gtest/gtest.h>

#include <vector>

#include "game/board/CustomGridLayout.h"
#include "game/board/ResizeAccordingToGrid.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "tests/platform/EngineFixture.h"

namespace landmark::testing {
namespace {

LayoutClass Class(int valid, int columns, float cell, float spacing = 10) {
    LayoutClass c;
    c.validChildCount = valid;
    c.constraint = Constraint::FixedColumnCount;
    c.constraintCount = columns;
    c.cellSize = {cell, cell};
    c.spacing = {spacing, spacing};
    return c;
}

// The shipped shape of the table: classes up to 6, 9, 12, 16, 20, 25, 30 and 40 slots.
std::vector<LayoutClass> BoardTable() {
    return {Class(6, 3, 300),  Class(9, 3, 290),  Class(12, 4, 230), Class(16, 4, 225),
            Class(20, 5, 184), Class(25, 5, 180), Class(30, 6, 154), Class(40, 7, 132)};
}

class CustomGridLayoutTest : public lm::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        player.name = "LayoutTest";
        provider = scene().CreateObject("DataProvider")->AddComponent<DataProvider>();
        provider->gameData = &player;
    }

    // A grid of `width` x `height` at the canvas's top-left with `n` shown children.
    CustomGridLayout* MakeGrid(int n, std::vector<LayoutClass> table, float width = 1020,
                               float height = 1080) {
        grid = scene().CreateObject("BoardGrid", canvas);
        grid->rect().SetAnchor({0, 1});
        grid->rect().pivot = {0, 1};
        grid->rect().sizeDelta = {width, height};
        scene().BeginBuild();
        auto* layout = grid->AddComponent<CustomGridLayout>();
        layout->designerTileSize = {200, 200};
        layout->designerImageSize = {180, 160};
        layout->defaultYOffset = 20;
        layout->childAlignment = lm::TextAnchor::UpperLeft;
        layout->layoutClass = std::move(table);
        for (int i = 0; i < n; ++i)
            scene().CreateObject("GridSlot - (" + std::to_string(i + 1) + ")", grid);
        scene().EndBuild();
        return layout;
    }

    GameData player;
    DataProvider* provider = nullptr;
    lm::GameObject* grid = nullptr;
};

TEST_F(CustomGridLayoutTest, ChoosesTheFirstClassThatServesTheShownSlots) {
    struct Case {
        int shown;
        int expectedClass;
    } cases[] = {{6, 6}, {7, 9}, {9, 9}, {13, 16}, {31, 40}, {40, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        CustomGridLayout* layout = MakeGrid(c.shown, BoardTable());
        Frames(1);
        ASSERT_NE(layout->currentLayoutClass(), nullptr);
        EXPECT_EQ(layout->currentLayoutClass()->validChildCount, c.expectedClass);
        EXPECT_EQ(layout->cellSize(), layout->currentLayoutClass()->cellSize);
        EXPECT_EQ(layout->constraintCount(), layout->currentLayoutClass()->constraintCount);
        scene().Destroy(grid);
        Frames(1);
    }
}

TEST_F(CustomGridLayoutTest, BoxAndElementSizeFollowTheOpenSlotCount) {
    CustomGridLayout* layout = MakeGrid(6, BoardTable());
    player.SetMaxGridSlots(7);
    // Before any layout pass: an item created at start already gets its real picture size.
    EXPECT_EQ(layout->GetBoxSize(), (lm::Vec2{290, 290}));
    EXPECT_EQ(CustomGridLayout::CURRENT_ELEMENTSIZE(), (lm::Vec2{261, 232}));
    player.SetMaxGridSlots(40);
    EXPECT_EQ(CustomGridLayout::CURRENT_BOXSIZE(), (lm::Vec2{132, 132}));
    // More slots than the board has cannot be right: read as the whole board.
    player.SetMaxGridSlots(41);
    EXPECT_EQ(layout->GetBoxSize(), (lm::Vec2{132, 132}));
}

TEST_F(CustomGridLayoutTest, KeepsItsClassWhenNoneServesTheCount) {
    std::vector<LayoutClass> table = {Class(6, 3, 300)};
    CustomGridLayout* layout = MakeGrid(6, table);
    Frames(1);
    ASSERT_NE(layout->currentLayoutClass(), nullptr);
    scene().CreateObject("GridSlot - (7)", grid);
    Frames(2);
    ASSERT_NE(layout->currentLayoutClass(), nullptr);
    EXPECT_EQ(layout->currentLayoutClass()->validChildCount, 6);
    EXPECT_EQ(grid->child(6)->rect().sizeDelta, (lm::Vec2{300, 300}));
}

// Where child i sits: its top-left corner, measured from the grid's top-left (y down).
lm::Vec2 CellOf(lm::GameObject* child) {
    const lm::RectTransform& r = child->rect();
    return {r.anchoredPosition.x - r.sizeDelta.x * r.pivot.x,
            -r.anchoredPosition.y - r.sizeDelta.y * (1 - r.pivot.y)};
}

TEST_F(CustomGridLayoutTest, FillsFixedColumnsAlongRowsFromTheStartCorner) {
    struct Case {
        Corner corner;
        int index;
        int column, row;
    } cases[] = {
        {Corner::UpperLeft, 0, 0, 0},  {Corner::UpperLeft, 2, 2, 0},  {Corner::UpperLeft, 3, 0, 1},
        {Corner::UpperLeft, 6, 0, 2},  {Corner::UpperRight, 0, 2, 0}, {Corner::LowerLeft, 0, 0, 2},
        {Corner::LowerRight, 3, 2, 1}, {Corner::LowerRight, 6, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "corner " << static_cast<int>(c.corner) << " index " << c.index);
        CustomGridLayout* layout = MakeGrid(7, {Class(9, 3, 100, 10)}, 1000, 1000);
        layout->m_StartCorner = c.corner;
        Frames(1);
        lm::GameObject* child = grid->child(static_cast<size_t>(c.index));
        EXPECT_EQ(child->rect().sizeDelta, (lm::Vec2{100, 100}));
        EXPECT_EQ(CellOf(child), (lm::Vec2{110.0f * c.column, 110.0f * c.row}));
        // Three columns and three rows, the last row holding one slot.
        EXPECT_FLOAT_EQ(layout->preferredSize(0), 320);
        EXPECT_FLOAT_EQ(layout->preferredSize(1), 320);
        scene().Destroy(grid);
        Frames(1);
    }
}

TEST_F(CustomGridLayoutTest, CentresTheGridWithMiddleCentreAlignment) {
    CustomGridLayout* layout = MakeGrid(7, {Class(9, 3, 100, 10)}, 1000, 1000);
    layout->childAlignment = lm::TextAnchor::MiddleCenter;
    Frames(1);
    // The 320 x 320 block sits in the middle of 1000 x 1000.
    EXPECT_EQ(CellOf(grid->child(0)), (lm::Vec2{340, 340}));
    EXPECT_EQ(CellOf(grid->child(6)), (lm::Vec2{340, 560}));
}

TEST_F(CustomGridLayoutTest, HiddenSlotsTakeNoCell) {
    MakeGrid(8, BoardTable());
    grid->child(6)->SetActive(false);
    grid->child(7)->SetActive(false);
    Frames(1);
    auto* layout = grid->GetComponent<CustomGridLayout>();
    EXPECT_EQ(layout->currentLayoutClass()->validChildCount, 6);
    // Showing one more slot moves the board to the next class.
    grid->child(6)->SetActive(true);
    Frames(1);
    EXPECT_EQ(layout->currentLayoutClass()->validChildCount, 9);
    EXPECT_EQ(grid->child(0)->rect().sizeDelta, (lm::Vec2{290, 290}));
}

TEST_F(CustomGridLayoutTest, DerivesPictureAndCrateSizesFromTheDesignerSizes) {
    CustomGridLayout* layout = MakeGrid(6, {Class(6, 3, 150)});
    player.SetMaxGridSlots(6);
    Frames(1);
    EXPECT_EQ(layout->currentLayoutClass()->itemSize, (lm::Vec2{135, 120}));
    EXPECT_EQ(layout->GetElementSize(), (lm::Vec2{135, 120}));
    EXPECT_FLOAT_EQ(layout->CrateHeight(), 15);
    EXPECT_EQ(CustomGridLayout::CrateAnchoredPosition(), (lm::Vec2{0, 15}));

    // A picture elsewhere takes the item picture's size, centred.
    lm::GameObject* picture = scene().CreateObject("Picture", canvas);
    picture->rect().anchoredPosition = {40, 40};
    picture->AddComponent<ResizeAccordingToGrid>();
    EXPECT_EQ(picture->rect().sizeDelta, (lm::Vec2{135, 120}));
    EXPECT_EQ(picture->rect().anchoredPosition, (lm::Vec2{0, 0}));
    EXPECT_EQ(picture->rect().pivot, (lm::Vec2{0.5f, 0.5f}));
}

TEST_F(CustomGridLayoutTest, ConstraintCountStaysAtLeastOne) {
    CustomGridLayout* layout = MakeGrid(3, {Class(6, 0, 100)});
    Frames(1);
    EXPECT_EQ(layout->constraintCount(), 1);
    // One column: the three slots stack.
    EXPECT_EQ(CellOf(grid->child(2)), (lm::Vec2{0, 220}));
}

}  // namespace
}  // namespace landmark::testing
