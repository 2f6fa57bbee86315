#include <algorithm>

#include "controls/grid/grid_ctrl.h"

GridCellId CGridCtrl::GetTopLeftScrollCell() const {
    return {m_rows.FirstInView(), m_columns.FirstInView()};
}

GridCellRange CGridCtrl::GetVisibleScrollRange() const {
    return {m_rows.FirstInView(), m_columns.FirstInView(), m_rows.LastInView(viewport()->height()),
            m_columns.LastInView(viewport()->width())};
}

/// The cells that are shown as one with this cell.
GridCellRange CGridCtrl::ShownRange(GridCellId id) const {
    const CGridCell* cell = Cell(id);
    if (!cell || !cell->GetMergeRange().IsValid()) return GridCellRange::Between(id, id);
    // The table may have shrunk since the cells were merged.
    GridCellRange range = cell->GetMergeRange();
    range.maxRow = std::min(range.maxRow, GetRowCount() - 1);
    range.maxColumn = std::min(range.maxColumn, GetColumnCount() - 1);
    return range;
}

GridCellId CGridCtrl::GetMergeOwner(int row, int column) const {
    return ShownRange({row, column}).First();
}

QRect CGridCtrl::GetCellRect(int row, int column) const {
    const GridCellId id{row, column};
    const GridCellRange shown = ShownRange(id);
    return GetCellRangeRect(shown.First() == id ? shown : GridCellRange::Between(id, id));
}

QRect CGridCtrl::GetCellRangeRect(const GridCellRange& range) const {
    if (!IsInTable(range.First()) || !IsInTable(range.Last())) return {};
    return {QPoint(m_columns.Start(range.minColumn), m_rows.Start(range.minRow)),
            QPoint(m_columns.End(range.maxColumn) - 1, m_rows.End(range.maxRow) - 1)};
}

GridCellId CGridCtrl::CellFromPoint(QPoint point, bool allowFixed) const {
    const auto lineAt = [allowFixed](const GridAxis& axis, int coordinate) {
        const int line = axis.LineAt(coordinate);
        return allowFixed || line >= axis.FixedCount() ? line : -1;
    };
    return GetMergeOwner(lineAt(m_rows, point.y()), lineAt(m_columns, point.x()));
}

bool CGridCtrl::IsCellVisible(int row, int column) const {
    return m_rows.IsInView(row, viewport()->height()) &&
           m_columns.IsInView(column, viewport()->width());
}
