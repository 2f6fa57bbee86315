/*
 * Checks a table of UTF-8 texts against the format's limits and, only if it passes, copies it cell
 * by cell into a new workbook and writes that.
 */
#include "results/xls/text_table.h"

#include "base/encoding.h"
#include "results/xls/sst_record.h"
#include "results/xls/workbook.h"

std::optional<TableExcess> FindExcess(const TextTable& table) {
    using enum TableExcess::Limit;
    if (table.size() > CXlsWorksheet::kMaxRows) {
        return TableExcess{Rows, table.size(), CXlsWorksheet::kMaxRows};
    }
    // All widths are checked before any text, so a row that is too wide is reported even when an
    // earlier row has a text that is too long.
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (table[row].size() > CXlsWorksheet::kMaxColumns) {
            return TableExcess{Columns, table[row].size(), CXlsWorksheet::kMaxColumns, row};
        }
    }
    for (std::size_t row = 0; row < table.size(); ++row) {
        for (std::size_t column = 0; column < table[row].size(); ++column) {
            const std::string& text = table[row][column];
            // No character takes fewer UTF-8 bytes than UTF-16 units, so a short text fits.
            if (text.size() <= kMaxBiffStringLength) continue;
            // Only a text of more than 65,535 bytes is converted to be counted: 30,000 Chinese
            // characters of three bytes take 90,000 bytes but 30,000 units, and fit.
            const std::size_t units = ToUtf16(text).size();
            if (units > kMaxBiffStringLength) {
                return TableExcess{TextLength, units, kMaxBiffStringLength, row, column};
            }
        }
    }
    return std::nullopt;
}

bool WriteTextTable(const std::filesystem::path& path, const TextTable& table) {
    // This keeps every row and column below within the limits, so CellAt returns no null there.
    if (FindExcess(table)) return false;
    CXlsWorkbook workbook;
    workbook.CreateBlank(1);
    CXlsWorksheet& sheet = workbook.SheetAt(0);
    for (unsigned row = 0; row < table.size(); ++row) {
        const std::vector<std::string>& texts = table[row];
        for (unsigned column = 0; column < texts.size(); ++column) {
            if (!texts[column].empty()) sheet.CellAt(row, column)->SetValue(ToUtf16(texts[column]));
        }
    }
    return workbook.WriteToFile(path);
}
