/*
 * Lays out the workbook stream, in which the globals and each sheet's head hold byte positions of
 * what is written after them. Lengths are therefore measured first on records built from position
 * 0, and the records are built again with the real positions. This holds only while a record's
 * length does not depend on the position in it. Constructing the substreams passes one
 * SharedStrings through all row chunks, so the string table has to be taken after the last of
 * them.
 */
#include "results/xls/substreams.h"

#include <algorithm>

namespace {

constexpr int kFontCount = 4;
constexpr int kXfCount = 21;
constexpr int kStyleCount = 6;

// The ends are the plain row and column counts; only the starts are searched for. With cells in
// use at row 2, column 3 and row 4, column 1, firstRow is 2 and firstColumn is 1. A sheet with no
// cell in use keeps both at 0.
SheetExtent ExtentOf(const CXlsWorksheet& sheet) {
    SheetExtent extent{0, sheet.GetRowCount(), 0, sheet.GetColumnCount()};
    bool inUse = false;
    for (unsigned row = 0; row < sheet.GetRowCount(); ++row) {
        const std::span<const CXlsCell> cells = sheet.GetRow(row);
        const auto first = std::ranges::find_if_not(cells, &CXlsCell::IsEmpty);
        if (first == cells.end()) continue;
        const auto column = static_cast<unsigned>(first - cells.begin());
        if (!inUse) extent.firstRow = row;
        if (!inUse || column < extent.firstColumn) extent.firstColumn = column;
        inUse = true;
    }
    return extent;
}

/// The globals up to the shared string table, for sheets that start at a position.
std::string GlobalsHead(std::span<const CWorksheetSubstream> sheets, std::size_t position) {
    std::string head;
    CBofRecord(SubstreamType::Globals).Write(head);
    CWindow1Record().Write(head);
    for (int i = 0; i < kFontCount; ++i) CFontRecord().Write(head);
    for (int i = 0; i < kXfCount; ++i) CXfRecord().Write(head);
    for (int i = 0; i < kStyleCount; ++i) CStyleRecord().Write(head);
    for (const CWorksheetSubstream& sheet : sheets) {
        CBoundSheetRecord(position, sheet.GetName()).Write(head);
        // Sheets follow each other without a gap: from position 1000, sizes 100 and 250 give 1000
        // and 1100.
        position += sheet.Size();
    }
    return head;
}

}  // namespace

CWorksheetSubstream::CWorksheetSubstream(const CXlsWorksheet& sheet, bool selected,
                                         SharedStrings& strings)
    : m_name(sheet.GetName()), m_selected(selected), m_extent(ExtentOf(sheet)) {
    for (unsigned row = 0; row < sheet.GetRowCount(); row += CRowChunk::kRows) {
        m_chunks.emplace_back(sheet, row, strings);
    }
}

std::size_t CWorksheetSubstream::Size() const {
    // Position 0 will do here, as only the length of the head counts.
    std::size_t size = Head(0).size() + Tail().size();
    for (const CRowChunk& chunk : m_chunks) size += chunk.Size();
    return size;
}

void CWorksheetSubstream::Write(std::string& stream) const {
    // The first row block starts after the head, so the head's own length goes into its positions:
    // 1000 bytes before the sheet and a head of 60 give 1060.
    stream += Head(stream.size() + Head(0).size());
    for (const CRowChunk& chunk : m_chunks) chunk.Write(stream);
    stream += Tail();
}

std::string CWorksheetSubstream::Head(std::size_t chunksPosition) const {
    std::vector<std::size_t> dbCellPositions;
    for (const CRowChunk& chunk : m_chunks) {
        dbCellPositions.push_back(chunksPosition + chunk.DbCellOffset());
        chunksPosition += chunk.Size();
    }
    // A sheet without rows has no chunk; its index record then gets a single 0 in place of an
    // empty list.
    if (dbCellPositions.empty()) dbCellPositions.push_back(0);

    std::string head;
    CBofRecord(SubstreamType::Worksheet).Write(head);
    CIndexRecord(m_extent, dbCellPositions).Write(head);
    CDimensionsRecord(m_extent).Write(head);
    return head;
}

std::string CWorksheetSubstream::Tail() const {
    std::string tail;
    CWindow2Record(m_selected).Write(tail);
    CBiffRecord(RecordCode::Eof).Write(tail);
    return tail;
}

std::string WriteAllRecords(const CSstRecord& strings,
                            std::span<const CWorksheetSubstream> sheets) {
    const CBiffRecord eof(RecordCode::Eof);
    const std::size_t globalsSize =
        GlobalsHead(sheets, 0).size() + strings.RecordSize() + eof.RecordSize();
    std::size_t size = globalsSize;
    for (const CWorksheetSubstream& sheet : sheets) size += sheet.Size();

    // The first sheet starts right behind the globals' EOF, at globalsSize. The sheets must be
    // written below in the same order, without anything between, or the positions stored here miss
    // them.
    std::string stream = GlobalsHead(sheets, globalsSize);
    stream.reserve(size);
    strings.Write(stream);
    eof.Write(stream);
    for (const CWorksheetSubstream& sheet : sheets) sheet.Write(stream);
    return stream;
}
