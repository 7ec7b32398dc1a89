/*
 * Measures and places the shown children as a grid whose shape comes from a table of layout
 * classes. Each of the four layout passes runs CheckLayoutClass, which copies the class for the
 * present child count into the m_ fields; the size passes then fill minSize_ and preferredSize_,
 * and SetLayoutVertical gives the children their places on both axes. The size queries for items
 * and crates take another path: they look up a class by the open slot count of the player record,
 * so they can answer before a layout pass has run.
 */
#include "game/board/CustomGridLayout.h"

#include <climits>
#include <cmath>

#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/GameObject.h"

namespace landmark {

namespace {

// Clamps like the engine's Mathf.Clamp: with hi < lo the upper bound wins (no undefined order).
int ClampInt(int v, int lo, int hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

// Lines needed for n cells at `per` cells a line; `per` must not be 0. The 0.001 keeps a quotient
// that float rounding left just above a whole number from gaining a line: 7 by 3 gives 2.333 and
// so 3 lines, 6 by 3 gives 1.999 and so 2.
int CeilCount(int n, int per) {
    return static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(per) - 0.001f));
}

// The open slot count of the player record; -1 without one.
int OpenSlots() {
    DataProvider* dp = DataProvider::instance;
    if (!dp || !dp->gameData) return -1;
    return dp->gameData->maxGridSlots();
}

}  // namespace

void CustomGridLayout::Awake() {
    SharedInstance::Awake();
    for (LayoutClass& c : layoutClass) DeriveItemSize(c);
}

// The range test covers the starting -1 as well as an index left over from a longer table. The
// pointer leads into the vector, so it does not outlive a change of the table's length.
const LayoutClass* CustomGridLayout::currentLayoutClass() const {
    if (currentLayoutClassIndex < 0 ||
        currentLayoutClassIndex >= static_cast<int>(layoutClass.size()))
        return nullptr;
    return &layoutClass[static_cast<size_t>(currentLayoutClassIndex)];
}

void CustomGridLayout::SetStartCorner(Corner v) {
    if (m_StartCorner == v) return;
    m_StartCorner = v;
    SetDirty();
}
// Mirroring twice gives the first corner back. A corner keeps its upper or lower half, so rows
// still fill in the same vertical direction.
void CustomGridLayout::MirrorHorizontally() {
    LayoutGroup::MirrorHorizontally();
    switch (m_StartCorner) {
        case Corner::UpperLeft:
            return SetStartCorner(Corner::UpperRight);
        case Corner::UpperRight:
            return SetStartCorner(Corner::UpperLeft);
        case Corner::LowerLeft:
            return SetStartCorner(Corner::LowerRight);
        case Corner::LowerRight:
            return SetStartCorner(Corner::LowerLeft);
    }
}

// The early return in these setters matters: CheckLayoutClass calls most of them in every layout
// pass, and marking an unchanged layout dirty there would ask for yet another pass.
void CustomGridLayout::SetStartAxis(Axis v) {
    if (m_StartAxis == v) return;
    m_StartAxis = v;
    SetDirty();
}
void CustomGridLayout::SetCellSize(lm::Vec2 v) {
    if (m_CellSize == v) return;
    m_CellSize = v;
    SetDirty();
}
void CustomGridLayout::SetSpacing(lm::Vec2 v) {
    if (m_Spacing == v) return;
    m_Spacing = v;
    SetDirty();
}
void CustomGridLayout::SetConstraint(Constraint v) {
    if (m_Constraint == v) return;
    m_Constraint = v;
    SetDirty();
}
void CustomGridLayout::SetConstraintCount(int v) {
    // Raised to 1 before the comparison, so setting 0 while 1 is stored counts as no change. The
    // count is later a divisor in CeilCount.
    v = v < 1 ? 1 : v;
    if (m_ConstraintCount == v) return;
    m_ConstraintCount = v;
    SetDirty();
}

// Takes the first match, so it depends on the table's growing order. With classes for 4, 6 and 9
// children, a count of 5 gets the class for 6, and a count of 10 gets nullptr.
const LayoutClass* CustomGridLayout::ClassFor(int childCount) const {
    for (const LayoutClass& c : layoutClass)
        if (c.validChildCount >= childCount) return &c;
    return nullptr;
}

lm::Vec2 CustomGridLayout::GetBoxSize() const {
    int slots = OpenSlots();
    // The -1 for a missing record must not reach ClassFor, where the first class would satisfy it.
    const LayoutClass* c = slots < 0 ? nullptr : ClassFor(slots);
    return c ? c->cellSize : lm::Vec2{0, 0};
}

lm::Vec2 CustomGridLayout::GetElementSize() const {
    int slots = OpenSlots();
    const LayoutClass* c = slots < 0 ? nullptr : ClassFor(slots);
    return c ? c->itemSize : lm::Vec2{0, 0};
}

lm::Vec2 CustomGridLayout::CURRENT_BOXSIZE() {
    return instance ? instance->GetBoxSize() : lm::Vec2{0, 0};
}

lm::Vec2 CustomGridLayout::CURRENT_ELEMENTSIZE() {
    return instance ? instance->GetElementSize() : lm::Vec2{0, 0};
}

float CustomGridLayout::CrateHeight() const {
    // The class that sizes crates (GetBoxSize) also sets their height, so a crate resized right
    // after a slot opens, before the layout pass takes the new class, sits right in its cell.
    const int slots = OpenSlots();
    const LayoutClass* c = slots < 0 ? nullptr : ClassFor(slots);
    if (!c) c = currentLayoutClass();
    if (!c || designerTileSize.y == 0) return 0;
    // Scales the designer's offset with the cell: an offset of 20 in a tile 200 high becomes 15 in
    // a cell 150 high.
    return c->cellSize.y * defaultYOffset / designerTileSize.y;
}

lm::Vec2 CustomGridLayout::CrateAnchoredPosition() {
    return {0, instance ? instance->CrateHeight() : 0.0f};
}

// Keeps the designer's ratio of picture to tile on each axis: with a 180 picture in a 200 tile, a
// cell of 150 gives an item of 135. A zero tile size leaves itemSize as it was, as there is
// nothing to divide by.
void CustomGridLayout::DeriveItemSize(LayoutClass& c) const {
    if (designerTileSize.x == 0 || designerTileSize.y == 0) return;
    c.itemSize = {c.cellSize.x * designerImageSize.x / designerTileSize.x,
                  c.cellSize.y * designerImageSize.y / designerTileSize.y};
}

// When there are more children than the largest class serves, the loop changes nothing and the
// class chosen before stays in use. If none was ever chosen, the index is still -1 and the m_
// fields keep their own values.
void CustomGridLayout::CheckLayoutClass() {
    const int n = static_cast<int>(rectChildren_.size());
    for (size_t i = 0; i < layoutClass.size(); ++i) {
        if (layoutClass[i].validChildCount >= n) {
            currentLayoutClassIndex = static_cast<int>(i);
            break;
        }
    }
    if (currentLayoutClassIndex < 0 ||
        currentLayoutClassIndex >= static_cast<int>(layoutClass.size()))
        return;
    LayoutClass& c = layoutClass[static_cast<size_t>(currentLayoutClassIndex)];
    SetSpacing(c.spacing);
    DeriveItemSize(c);
    SetConstraintCount(c.constraintCount);
    SetConstraint(c.constraint);
    SetCellSize(c.cellSize);
    SetStartAxis(c.axis);
}

float CustomGridLayout::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float margin = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const lm::Vec2 size = rectSize();
    const float available = axis == 0 ? size.x : size.y;
    // Negative when the grid is larger than the rectangle; a centred grid then sticks out equally
    // on both sides of the padded area.
    const float surplus = available - requiredSpaceWithoutPadding - margin;
    const int a = static_cast<int>(childAlignment);
    // The alignment value counts row by row in threes, so the remainder is the column and the
    // quotient the row, each turned into 0, 0.5 or 1. Value 4 gives 0.5 on both axes: a surplus of
    // 60 moves the start by 30.
    const float alignment = (axis == 0 ? a % 3 : a / 3) * 0.5f;
    return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void CustomGridLayout::CalculateLayoutInputHorizontal() {
    lm::LayoutGroup::CalculateLayoutInputHorizontal();
    // Must come before the constraint is read below, since a new class may replace both the
    // constraint and its count.
    CheckLayoutClass();
    const int n = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilCount(n, m_ConstraintCount);
    } else {
        // Without a fixed count the grid can shrink to one column but prefers a nearly square
        // shape: 7 children have a root of about 2.65 and so ask for 3 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float margin = padding.left + padding.right;
    // Spacing lies only between columns, so the one counted too many is taken off: 3 columns of
    // 100 with spacing 10 need 330 - 10 = 320, plus the margin.
    minSize_[0] = margin + (m_CellSize.x + m_Spacing.x) * minColumns - m_Spacing.x;
    preferredSize_[0] = margin + (m_CellSize.x + m_Spacing.x) * preferredColumns - m_Spacing.x;
}

void CustomGridLayout::CalculateLayoutInputVertical() {
    CheckLayoutClass();
    const int n = static_cast<int>(rectChildren_.size());
    int rows = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        rows = CeilCount(n, m_ConstraintCount);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        rows = m_ConstraintCount;
    } else {
        // The row count depends on the width the rectangle has at this moment. One spacing is
        // added because the last column needs none after it: a width of 430 without padding, with
        // cells of 100 and spacing 10, gives 440.001 / 110 and so 4 columns.
        const float width = rectSize().x;
        int c = static_cast<int>(
            std::floor((width - padding.left - padding.right + m_Spacing.x + 0.001f) /
                       (m_CellSize.x + m_Spacing.x)));
        c = c < 1 ? 1 : c;
        rows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(c)));
    }
    const float size =
        padding.top + padding.bottom + (m_CellSize.y + m_Spacing.y) * rows - m_Spacing.y;
    // Both sizes are equal, so the grid offers no smaller height than the one its rows need.
    minSize_[1] = preferredSize_[1] = size;
}

// Sets only anchors and sizes. Positions wait for SetLayoutVertical, because a flexible grid needs
// the width and the height to know its columns and rows.
void CustomGridLayout::SetLayoutHorizontal() {
    CheckLayoutClass();
    for (lm::GameObject* child : rectChildren_) {
        lm::RectTransform& r = child->rect();
        r.SetAnchor({0, 1});
        r.sizeDelta = m_CellSize;
    }
}

void CustomGridLayout::SetLayoutVertical() {
    CheckLayoutClass();
    const int n = static_cast<int>(rectChildren_.size());
    if (n == 0) return;
    const lm::Vec2 size = rectSize();

    int columns = 1, rows = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        columns = m_ConstraintCount;
        rows = CeilCount(n, columns);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        rows = m_ConstraintCount;
        columns = CeilCount(n, rows);
    } else {
        // Cells that do not advance would all fit, so the count is left unbounded; this also keeps
        // a zero or negative step out of the division.
        if (m_CellSize.x + m_Spacing.x <= 0) {
            columns = INT_MAX;
        } else {
            columns = static_cast<int>(
                std::floor((size.x - padding.left - padding.right + m_Spacing.x + 0.001f) /
                           (m_CellSize.x + m_Spacing.x)));
            columns = columns < 1 ? 1 : columns;
        }
        if (m_CellSize.y + m_Spacing.y <= 0) {
            rows = INT_MAX;
        } else {
            rows = static_cast<int>(
                std::floor((size.y - padding.top - padding.bottom + m_Spacing.y + 0.001f) /
                           (m_CellSize.y + m_Spacing.y)));
            rows = rows < 1 ? 1 : rows;
        }
    }

    // perLine is the number of cells before the index wraps to the next line; the actual counts
    // are the columns and rows in use, on which alignment and mirroring are based. With 3 children
    // and room for 5 columns, perLine is 5 but actualColumns is 3, so the three are aligned as a
    // group.
    int perLine = 1, actualColumns = 1, actualRows = 1;
    if (m_StartAxis == Axis::Horizontal) {
        perLine = columns;
        actualColumns = ClampInt(columns, 1, n);
        actualRows = ClampInt(rows, 1, CeilCount(n, perLine));
    } else {
        perLine = rows;
        actualRows = ClampInt(rows, 1, n);
        actualColumns = ClampInt(columns, 1, CeilCount(n, perLine));
    }

    // Padding is left out here, because GetStartOffset takes it off the available space itself.
    const float requiredX = actualColumns * m_CellSize.x + (actualColumns - 1) * m_Spacing.x;
    const float requiredY = actualRows * m_CellSize.y + (actualRows - 1) * m_Spacing.y;
    const float startX = GetStartOffset(0, requiredX);
    const float startY = GetStartOffset(1, requiredY);

    const bool fromRight =
        m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
    const bool fromBottom =
        m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 cells a line, child 5 lands in column 2 of row 1 when rows fill first, and in
        // column 1 of row 2 when columns fill first.
        int column = m_StartAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int row = m_StartAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Counts back from the last column in use, not the last that would fit: with 3 in use,
        // column 0 becomes 2. A short last row therefore leaves its gap on the left.
        if (fromRight) column = actualColumns - 1 - column;
        if (fromBottom) row = actualRows - 1 - row;
        lm::GameObject* child = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, startX + (m_CellSize.x + m_Spacing.x) * column, m_CellSize.x);
        SetChildAlongAxis(child, 1, startY + (m_CellSize.y + m_Spacing.y) * row, m_CellSize.y);
    }
}

}  // namespace landmark
