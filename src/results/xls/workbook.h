#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/xls/worksheet.h"

/// Sheets of cells that are written as an .xls file. A new object has no sheet.
class CXlsWorkbook {
public:
    static constexpr int kAppend = -1;

    /// Drops everything and makes the empty sheets "Sheet1", "Sheet2" and so on; one at least.
    void CreateBlank(int sheets);

    /// The name is 8-bit text. Null when it is taken, empty or longer than 31 characters.
    /// A position that no sheet has appends.
    CXlsWorksheet* InsertSheet(std::string_view name, int position = kAppend);
    CXlsWorksheet& InsertNumberedSheet(int position = kAppend);

    /// The index must be below the number of sheets.
    CXlsWorksheet& SheetAt(int index) { return *m_sheets[index]; }

    /// True only when the whole file is written; else an existing file is as it was. A workbook
    /// without a sheet, or with a text of more than 65,535 units, cannot be written.
    bool WriteToFile(const std::filesystem::path& path) const;

private:
    std::optional<std::string> BuildStream() const;

    std::vector<std::unique_ptr<CXlsWorksheet>> m_sheets;
};
