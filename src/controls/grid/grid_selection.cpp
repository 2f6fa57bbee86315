/*
 * Keeps the focused cell and the selected cells in step with the state bits of the cells, and
 * redraws after a change. Rows and columns in the fixed part are raised to the first scrolling
 * one. SelectCells, SelectAllCells and ResetSelectedRange all go through SetSelectedRange, which
 * sets and clears the selected bit.
 */
#include <algorithm>
#include <utility>

#include <QGuiApplication>
#include <QInputMethod>

#include "controls/grid/grid_ctrl.h"

namespace {

/// The line itself, or the first scrolling one for a fixed line. "None" stays so.
int RaisedPastFixed(int line, const GridAxis& axis) {
    return line < 0 ? line : std::max(line, axis.FixedCount());
}

}  // namespace

GridCellId CGridCtrl::SetFocusCell(int row, int column) {
    GridCellId id{RaisedPastFixed(row, m_rows), RaisedPastFixed(column, m_columns)};
    if (!IsInTable(id)) id = {};
    const GridCellId former = std::exchange(m_focusCell, id);
    SetStateBits(former, kCellFocused, false);
    SetStateBits(id, kCellFocused, true);
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImCursorRectangle);
    Refresh();
    return former;
}

void CGridCtrl::SetSelectedRange(const GridCellRange& range, bool select) {
    const GridCellRange cells{
        RaisedPastFixed(range.minRow, m_rows), RaisedPastFixed(range.minColumn, m_columns),
        RaisedPastFixed(range.maxRow, m_rows), RaisedPastFixed(range.maxColumn, m_columns)};
    if (select) {
        // The old set is taken out first, so that clearing the bits cannot change the container
        // being walked. A valid range then gets m_previousSelection back beside it; an invalid one
        // only clears.
        for (GridCellId id : std::exchange(m_selection, {})) SetStateBits(id, kCellSelected, false);
        if (cells.IsValid()) {
            for (GridCellId id : m_previousSelection) SetStateBits(id, kCellSelected, true);
        }
    }
    // The last cell decides for the whole range: one that reaches past the table is not trimmed
    // but left out.
    if (IsInTable(cells.Last())) {
        cells.ForEach([&](GridCellId id) { SetStateBits(id, kCellSelected, select); });
    }
    Refresh();
}

void CGridCtrl::SelectAllCells() {
    SetSelectedRange(WholeTable());
}

/// Selects or deselects the rectangle from the selection's start to the cell.
void CGridCtrl::SelectCells(GridCellId id, bool select) {
    if (!IsScrollingCell(id)) return;
    if (!IsInTable(m_selectionStart)) m_selectionStart = id;
    SetSelectedRange(GridCellRange::Between(m_selectionStart, id), select);
}

void CGridCtrl::ResetSelectedRange() {
    m_previousSelection.clear();
    SetSelectedRange({});
    SetFocusCell(-1, -1);
}

GridCellRange CGridCtrl::GetSelectedCellRange() const {
    if (m_selection.empty()) return {};
    // Ids are ordered by row first, so only the columns need a search: {(1, 5), (2, 3)} gives rows
    // 1 to 2 and columns 3 to 5.
    const auto [left, right] = std::ranges::minmax(m_selection, {}, &GridCellId::column);
    return {m_selection.begin()->row, left.column, m_selection.rbegin()->row, right.column};
}

void CGridCtrl::OnEditSelectAll() {
    NotifyOwner(m_pressedCell, GridNotifyCode::SelectionChanging);
    SelectAllCells();
    NotifyOwner(m_focusCell, GridNotifyCode::SelectionChanged);
}
