/*
 * Holds the sheets in their order in the file and turns them into one stream inside a compound
 * file. InsertSheet enforces the rules for names, and the other ways to add a sheet go through it.
 * Writing builds the whole stream in memory before the path is used.
 */
#include "results/xls/workbook.h"

#include <algorithm>

#include "base/text.h"
#include "results/xls/compound_file.h"
#include "results/xls/substreams.h"

namespace {

constexpr std::u16string_view kStreamName = u"Workbook";
constexpr std::size_t kMaxSheetNameLength = 31;

}  // namespace

void CXlsWorkbook::CreateBlank(int sheets) {
    m_sheets.clear();
    for (int i = 0; i < std::max(sheets, 1); ++i) InsertNumberedSheet();
}

CXlsWorksheet* CXlsWorkbook::InsertSheet(std::string_view name, int position) {
    const auto hasName = [name](const auto& sheet) { return sheet->GetName() == name; };
    if (name.empty() || name.size() > kMaxSheetNameLength) return nullptr;
    if (std::ranges::any_of(m_sheets, hasName)) return nullptr;
    const bool inside = position >= 0 && position < std::ssize(m_sheets);
    // With three sheets, position 1 puts the new one second, while -1 and 3 both append.
    const auto place = inside ? m_sheets.begin() + position : m_sheets.end();
    return m_sheets.insert(place, std::make_unique<CXlsWorksheet>(std::string(name)))->get();
}

CXlsWorksheet& CXlsWorkbook::InsertNumberedSheet(int position) {
    // Counting starts after the number of sheets and goes on past names that are taken: beside
    // "Sheet1" and "Sheet3" it tries "Sheet3", then makes "Sheet4".
    for (std::size_t number = m_sheets.size() + 1;; ++number) {
        if (CXlsWorksheet* sheet = InsertSheet(Format("Sheet%zu", number), position)) return *sheet;
    }
}

bool CXlsWorkbook::WriteToFile(const std::filesystem::path& path) const {
    const std::optional<std::string> stream = BuildStream();
    CCompoundFile file;
    // The first step that fails ends the chain, so the path is reached only with a complete
    // stream.
    return stream && file.MakeStream(kStreamName) == CompoundResult::Done &&
           file.WriteStream(kStreamName, *stream) == CompoundResult::Done && file.WriteToFile(path);
}

std::optional<std::string> CXlsWorkbook::BuildStream() const {
    if (m_sheets.empty()) return std::nullopt;
    std::size_t cellCount = 0;
    for (const auto& sheet : m_sheets) cellCount += sheet->GetCellCount();

    // The count includes empty cells, so it may be higher than the number of texts.
    SharedStrings strings(cellCount);
    std::vector<CWorksheetSubstream> substreams;
    for (const auto& sheet : m_sheets) {
        substreams.emplace_back(*sheet, sheet == m_sheets.front(), strings);
    }
    // Taken only now, since each substream above was given the strings to work with.
    const std::optional<CSstRecord> table = strings.ToRecord();
    if (!table) return std::nullopt;
    return WriteAllRecords(*table, substreams);
}
