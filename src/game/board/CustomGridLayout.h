#pragma once
// The board's grid: places the shown slots (its children) in equal cells, choosing the cell size
// and the grid's shape from a table of layout classes by the number of shown slots. The same
// table gives every item and crate its size (GetBoxSize, GetElementSize, keyed by the open slot
// count of the player record) and the height at which crates sit in a cell (CrateHeight).
//
// One instance in the scene, registered in `instance` at creation. Every class's `itemSize` is
// derived from the designer sizes at creation already (and again whenever a class becomes
// current), so items created before the first layout pass get their real picture size.
#include <vector>

#include "game/board/LayoutClass.h"
#include "platform/LayoutGroup.h"
#include "platform/SharedInstance.h"

namespace landmark {

class CustomGridLayout : public lm::SharedInstance<CustomGridLayout, lm::LayoutGroup> {
  public:
    static constexpr lm::Shared<CustomGridLayout> instance{"CustomGridLayout"};

    lm::Vec2 designerTileSize{200, 200};   // the cell the board's pictures were drawn for
    lm::Vec2 designerImageSize{180, 180};  // the picture size in such a cell
    float defaultYOffset = 0;              // a crate's height in a cell of designerTileSize

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    lm::Vec2 m_CellSize{100, 100};
    lm::Vec2 m_Spacing{0, 0};
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;

    std::vector<LayoutClass> layoutClass;  // ordered by growing validChildCount
    int currentLayoutClassIndex = -1;      // index into layoutClass; -1: none yet

    // The class in use, or nullptr before the first class was chosen.
    const LayoutClass* currentLayoutClass() const;

    // Properties: setting a changed value marks the layout for recalculation.
    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner v);
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis v);
    lm::Vec2 cellSize() const { return m_CellSize; }
    void SetCellSize(lm::Vec2 v);
    lm::Vec2 spacing() const { return m_Spacing; }
    void SetSpacing(lm::Vec2 v);
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint v);
    int constraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int v);  // stores at least 1

    // The cell size / picture size of the first class serving GameData.maxGridSlots; (0, 0) when
    // no class does (or there is no player record).
    lm::Vec2 GetBoxSize() const;
    lm::Vec2 GetElementSize() const;
    // The same through the shared instance; (0, 0) without one.
    static lm::Vec2 CURRENT_BOXSIZE();
    static lm::Vec2 CURRENT_ELEMENTSIZE();

    // A crate's height in its cell: cellSize.y * defaultYOffset / designerTileSize.y of the class
    // serving maxGridSlots (the one GetBoxSize sizes crates by, which the layout pass then makes
    // current); of currentLayoutClass when there is no player record.
    float CrateHeight() const;
    // (0, CrateHeight()) through the shared instance; (0, 0) without one.
    static lm::Vec2 CrateAnchoredPosition();

    // The first class serving `childCount` slots, or nullptr.
    const LayoutClass* ClassFor(int childCount) const;

    // Chooses the current class for the laid-out children and copies its values in.
    void CheckLayoutClass();

    // Right to left: the first cell on the other side of the same row (the start corner's left
    // and right swap). Only the placement changes; the slots keep their order and numbers.
    void MirrorHorizontally() override;

    // The four layout passes.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Results of the size passes (margins included), per axis 0: horizontal, 1: vertical.
    float minSize(int axis) const { return minSize_[axis]; }
    float preferredSize(int axis) const { return preferredSize_[axis]; }

    void Awake() override;

  private:
    // Left or top margin plus the surplus space times the alignment on that axis.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void DeriveItemSize(LayoutClass& c) const;
    float minSize_[2] = {0, 0};
    float preferredSize_[2] = {0, 0};
};

}  // namespace landmark
