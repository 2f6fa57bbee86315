#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "results/xls/records.h"
#include "results/xls/shared_strings.h"
#include "results/xls/worksheet.h"

/// The records of one block of 32 rows: a ROW for each row in use, their cells, then a DBCELL.
class CRowChunk {
public:
    static constexpr unsigned kRows = 32;

    CRowChunk(const CXlsWorksheet& sheet, unsigned firstRow, SharedStrings& strings);

    /// The bytes before the DBCELL record.
    std::size_t DbCellOffset() const { return m_rowRecords.size() + m_cellRecords.size(); }
    std::size_t Size() const { return DbCellOffset() + DbCell().RecordSize(); }
    void Write(std::string& stream) const;

private:
    /// Adds the record for the first of `cells` and returns how many of them it covers.
    std::size_t AddCellRecord(CellAddress address, std::span<const CXlsCell> cells,
                              SharedStrings& strings);
    CDbCellRecord DbCell() const;

    std::string m_rowRecords;
    std::string m_cellRecords;
    /// For each ROW record, the size of that row's cell records.
    std::vector<std::size_t> m_cellBytes;
};
