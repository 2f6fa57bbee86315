#include "results/xls/row_chunk.h"

#include <algorithm>

#include "results/xls/rk_number.h"

namespace {

std::optional<std::uint32_t> RkOf(const CXlsCell::Value& value) {
    if (const int* integer = std::get_if<int>(&value)) return IntegerToRk(*integer);
    if (const double* real = std::get_if<double>(&value)) return DoubleToRk(*real);
    return std::nullopt;
}

/// The RK words of the first cells, as far as they have one and are of the first cell's type.
std::vector<std::uint32_t> LeadingRks(std::span<const CXlsCell> cells) {
    std::vector<std::uint32_t> rks;
    for (const CXlsCell& cell : cells) {
        const auto rk = RkOf(cell.GetValue());
        if (!rk || cell.GetValue().index() != cells.front().GetValue().index()) break;
        rks.push_back(*rk);
    }
    return rks;
}

}  // namespace

CRowChunk::CRowChunk(const CXlsWorksheet& sheet, unsigned firstRow, SharedStrings& strings) {
    const unsigned rowEnd = std::min(firstRow + kRows, sheet.GetRowCount());
    for (unsigned row = firstRow; row < rowEnd; ++row) {
        const std::size_t start = m_cellRecords.size();
        const std::span<const CXlsCell> cells = sheet.GetRow(row);
        for (unsigned column = 0; column < cells.size();) {
            column += AddCellRecord({row, column}, cells.subspan(column), strings);
        }
        if (m_cellRecords.size() == start) continue;
        CRowRecord(row, sheet.GetColumnCount()).Write(m_rowRecords);
        m_cellBytes.push_back(m_cellRecords.size() - start);
    }
}

void CRowChunk::Write(std::string& stream) const {
    stream += m_rowRecords;
    stream += m_cellRecords;
    DbCell().Write(stream);
}

std::size_t CRowChunk::AddCellRecord(CellAddress address, std::span<const CXlsCell> cells,
                                     SharedStrings& strings) {
    const CXlsCell::Value& value = cells.front().GetValue();
    const std::vector<std::uint32_t> rks = LeadingRks(cells);
    if (rks.size() > 1) {
        CMulRkRecord(address, rks).Write(m_cellRecords);
        return rks.size();
    }
    if (rks.size() == 1) {
        CRkRecord(address, rks.front()).Write(m_cellRecords);
    } else if (const auto* integer = std::get_if<int>(&value)) {
        CNumberRecord(address, *integer).Write(m_cellRecords);
    } else if (const auto* real = std::get_if<double>(&value)) {
        CNumberRecord(address, *real).Write(m_cellRecords);
    } else if (const auto* narrow = std::get_if<std::string>(&value)) {
        CLabelSstRecord(address, strings.Add(*narrow)).Write(m_cellRecords);
    } else if (const auto* wide = std::get_if<std::u16string>(&value)) {
        CLabelSstRecord(address, strings.Add(*wide)).Write(m_cellRecords);
    }
    return 1;
}

CDbCellRecord CRowChunk::DbCell() const {
    // Each offset leads to a row's first cell record: the first from the second ROW record, the
    // others from the first cell record of the row before.
    std::vector<std::size_t> offsets;
    if (!m_cellBytes.empty()) {
        const std::size_t rowRecordSize = m_rowRecords.size() / m_cellBytes.size();
        offsets.push_back(m_rowRecords.size() - rowRecordSize);
        offsets.insert(offsets.end(), m_cellBytes.begin(), m_cellBytes.end() - 1);
    }
    return CDbCellRecord(DbCellOffset(), offsets);
}
