/*
 * Grows the grid on demand: asking for a cell makes it exist.
 */
#include "results/xls/worksheet.h"

#include <algorithm>

CXlsCell* CXlsWorksheet::CellAt(unsigned row, unsigned column) {
    if (row >= kMaxRows || column >= kMaxColumns) return nullptr;
    m_columnCount = std::max(m_columnCount, column + 1);
    if (row >= m_rows.size()) m_rows.resize(row + 1);
    std::vector<CXlsCell>& cells = m_rows[row];
    // In a sheet 10 columns wide, asking a new row for column 2 gives it 10 cells.
    if (column >= cells.size()) cells.resize(m_columnCount);
    return &cells[column];
}

std::size_t CXlsWorksheet::GetCellCount() const {
    std::size_t count = 0;
    for (const auto& cells : m_rows) count += cells.size();
    return count;
}
