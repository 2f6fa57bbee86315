#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "results/xls/records.h"
#include "results/xls/row_chunk.h"
#include "results/xls/shared_strings.h"
#include "results/xls/worksheet.h"

/// The records of one sheet, from its BOF to its EOF.
class CWorksheetSubstream {
public:
    CWorksheetSubstream(const CXlsWorksheet& sheet, bool selected, SharedStrings& strings);

    const std::string& GetName() const { return m_name; }
    std::size_t Size() const;
    /// `stream` holds all that comes before the sheet, since the records carry positions in it.
    void Write(std::string& stream) const;

private:
    /// The records before the row blocks, for blocks that start at a position.
    std::string Head(std::size_t chunksPosition) const;
    std::string Tail() const;

    std::string m_name;
    bool m_selected;
    SheetExtent m_extent;
    std::vector<CRowChunk> m_chunks;
};

/// The whole workbook stream: the globals, then every sheet.
std::string WriteAllRecords(const CSstRecord& strings, std::span<const CWorksheetSubstream> sheets);
