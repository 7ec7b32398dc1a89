#pragma once
// One row of the board's layout table: the grid shape and cell size used while the board has at
// most `validChildCount` open slots, and the enumerations the grid layout is configured with.
#include "platform/Math.h"

namespace landmark {

enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

struct LayoutClass {
    int validChildCount = 0;  // the largest number of slots this class serves
    Axis axis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;  // the fixed column or row count
    lm::Vec2 cellSize;        // layout units
    lm::Vec2 itemSize;        // an item's picture in such a cell; derived by the layout
    lm::Vec2 spacing;
};

}  // namespace landmark
