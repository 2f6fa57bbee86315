#include "results/xls/text_table.h"

#include "base/encoding.h"
#include "results/xls/workbook.h"

bool WriteTextTable(const std::filesystem::path& path, const TextTable& table) {
    if (table.size() > CXlsWorksheet::kMaxRows) return false;
    CXlsWorkbook workbook;
    workbook.CreateBlank(1);
    CXlsWorksheet& sheet = workbook.SheetAt(0);
    for (unsigned row = 0; row < table.size(); ++row) {
        const std::vector<std::string>& texts = table[row];
        if (texts.size() > CXlsWorksheet::kMaxColumns) return false;
        for (unsigned column = 0; column < texts.size(); ++column) {
            if (!texts[column].empty()) sheet.CellAt(row, column)->SetValue(ToUtf16(texts[column]));
        }
    }
    return workbook.WriteToFile(path);
}
