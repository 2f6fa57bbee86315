/*
 * Builds a range from any two opposite corners, and tests that its bounds are in order and not
 * negative.
 */
#include "controls/grid/grid_types.h"

#include <algorithm>

GridCellRange GridCellRange::Between(GridCellId a, GridCellId b) {
    return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
            std::max(a.column, b.column)};
}

bool GridCellRange::IsValid() const {
    return minRow >= 0 && minColumn >= 0 && maxRow >= minRow && maxColumn >= minColumn;
}
