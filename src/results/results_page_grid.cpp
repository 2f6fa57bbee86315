/*
 * Gives the results grid its shape: columns, header rows, empty data rows and column widths.
 * BuildResultsGrid runs the steps in a fixed order, because each one uses what the one before has
 * set: captions, column layout, row counts, cells, headers and finally widths. The rows are filled
 * elsewhere, by code that finds its columns through the same m_columns. Afterwards the widths are
 * fitted again to the new texts.
 */
#include <algorithm>
#include <unordered_set>

#include "controls/grid/grid_ctrl.h"
#include "results/results_page.h"
#include "store/track_manager.h"
#include "window/convert.h"

namespace {

constexpr int kTopRowHeight = 23;
constexpr int kRowHeight = 15;
/// The grid has at least one row for so many pixels of its height.
constexpr int kPixelsPerLeastRow = 16;
constexpr Color kHeaderColor{180, 255, 180};

constexpr int kNumberWidth = 40;
constexpr int kStateWidth = 100;
constexpr int kTextMargins = 8;
/// A text that needs more is cut short, and the grid's tip shows it whole.
constexpr int kWidestColumn = 320;

struct Heading {
    std::string caption;
    std::optional<int> width = {};
};

/// Writes a caption over its headings from `column` on, and returns the column after them.
int WriteHeaderGroup(CGridCtrl& grid, int column, const char* caption,
                     const std::vector<Heading>& headings) {
    // A platform without animal fields gets no group at all; the merge below would otherwise end
    // to the left of where it starts.
    if (headings.empty()) return column;
    grid.SetItemText(0, column, caption);
    // Six headings that start at column 1 are merged over columns 1 to 6, hence the -1.
    grid.MergeCells(0, column, 0, column + static_cast<int>(headings.size()) - 1);
    for (const Heading& heading : headings) {
        grid.SetItemText(1, column, heading.caption);
        if (heading.width) grid.SetColumnWidth(column, *heading.width);
        ++column;
    }
    return column;
}

// Every record counts, tested or not, and takes one row per time segment, or one row if there are
// no segments. Ten records and three segments give 30 rows below the headers. Without a platform
// or a track manager the result is 0, which the export takes as nothing to write.
int UsedRowCount() {
    if (!g_pPlatform || !g_pTrackManager) return 0;
    const int rowsPerTrack = std::max(1, static_cast<int>(g_pPlatform->GetTimeSegments().size()));
    return ResultColumns::kHeaderRows + g_pTrackManager->GetRecordCount() * rowsPerTrack;
}

}  // namespace

void CDataManagement::BuildResultsGrid() {
    // A newly made platform is never announced, so the captions are read every time.
    RebuildFieldCaptions();
    // Set before any cell is made, because AddMissingRows and WriteHeaders take the number and the
    // places of the columns from it.
    m_columns = {.fieldCount = static_cast<int>(m_fieldCaptions.size()),
                 .hasSegments = g_pPlatform && !g_pPlatform->GetTimeSegments().empty()};

    // Emptied, not replaced: a test may end while the user drags cells out of the grid.
    m_grid->SetRowCount(0);
    // Going through zero leaves no column of the earlier layout behind.
    m_grid->SetColumnCount(0);
    m_grid->SetColumnCount(m_columns.Count());
    // Has to precede AddMissingRows, which makes at least this many rows.
    m_grid->SetUsedRowCount(UsedRowCount());
    AddMissingRows();
    WriteHeaders();
    WidenColumnsToTexts(ResultColumns::kHeaderRows);
}

void CDataManagement::RebuildFieldCaptions() {
    m_fieldCaptions.clear();
    if (!g_pPlatform) return;
    for (const CAnimalField& field : g_pPlatform->GetAnimalFields()) {
        m_fieldCaptions.push_back(field.GetCaption());
    }
}

void CDataManagement::AddMissingRows() {
    const int first = m_grid->GetRowCount();
    // Including the present count means that rows are never taken away. A grid 480 pixels high
    // needs 30 rows; if it has 10, rows 10 to 29 are added, and if it has 50, nothing changes.
    const int count = std::max({first, ResultColumns::kHeaderRows, m_grid->GetUsedRowCount(),
                                m_grid->height() / kPixelsPerLeastRow});
    m_grid->SetRowCount(count);
    // Starts at the first new row, so a resize leaves the filled cells alone.
    for (int row = first; row < count; ++row) {
        m_grid->SetRowHeight(row, row == 0 ? kTopRowHeight : kRowHeight);
        GridItem item{.row = row, .format = kGridCenteredWordBreak};
        if (row < ResultColumns::kHeaderRows) item.backColor = kHeaderColor;
        for (item.column = 0; item.column < m_columns.Count(); ++item.column) m_grid->SetItem(item);
    }
}

void CDataManagement::WriteHeaders() {
    m_grid->SetItemText(0, ResultColumns::kNumber, "序号");
    m_grid->SetColumnWidth(ResultColumns::kNumber, kNumberWidth);
    // The number column has no group caption, so its cell covers both header rows.
    m_grid->MergeCells(0, ResultColumns::kNumber, 1, ResultColumns::kNumber);

    // These headings must stand in the order of the ResultColumns constants, by which
    // WriteTrackCells places the values.
    int column = WriteHeaderGroup(*m_grid, ResultColumns::kExperiment, "实验信息",
                                  {{"实验名称", 65},
                                   {"动物名称", 80},
                                   {"实验轨迹", 100},
                                   {"通道名称", 100},
                                   {"实验日期时间", 140},
                                   {"总时长(s)", 80}});
    std::vector<Heading> fields;
    for (const std::string& caption : m_fieldCaptions) fields.push_back({caption});
    column = WriteHeaderGroup(*m_grid, column, "动物属性", fields);
    if (m_columns.hasSegments) {
        column = WriteHeaderGroup(*m_grid, column, "时间分段",
                                  {{"分段名"}, {"开始时间(s)"}, {"终止时间(s)"}});
    }
    for (const auto& group : ResultColumns::kStateGroups) {
        // The three headings follow the order in which WriteStateCells writes a state: duration,
        // share of time, latency.
        column = WriteHeaderGroup(
            *m_grid, column, group.caption,
            {{"时长(s)", kStateWidth}, {"时间比(%)", kStateWidth}, {"潜伏期(s)", kStateWidth}});
    }
}

void CDataManagement::ClearDataRows() {
    const GridCellRange rows{ResultColumns::kHeaderRows, 0, m_grid->GetRowCount() - 1,
                             m_columns.Count() - 1};
    // The number column is emptied as well, and UpdateFieldCells relies on that to find the end of
    // the list.
    rows.ForEach([this](GridCellId id) { m_grid->SetItemText(id.row, id.column, ""); });
}

/// Names differ at their ends, which a narrow column would cut off.
void CDataManagement::WidenColumnsToTexts(int rowCount) {
    const QFontMetrics metrics = m_grid->fontMetrics();
    // Leaves out the number column and the state columns, which keep the fixed widths given with
    // the headers.
    for (int column = ResultColumns::kExperiment; column < m_columns.FirstOfStates(); ++column) {
        // Most texts repeat, and measuring is slow.
        std::unordered_set<std::string_view> texts;
        // Row 0 is skipped because its captions spread over merged columns and would widen the
        // first of them for nothing.
        for (int row = 1; row < rowCount; ++row) {
            if (const CGridCell* cell = m_grid->GetCell(row, column)) texts.insert(cell->GetText());
        }
        // Starting from the present width means that shorter texts do not narrow a column.
        int width = m_grid->GetColumnWidth(column);
        for (const std::string_view text : texts) {
            // A text of 300 pixels asks for 308. One of 400 asks for 408 and gets 320.
            width = std::max(width, metrics.horizontalAdvance(ToQString(text)) + kTextMargins);
        }
        m_grid->SetColumnWidth(column, std::min(width, kWidestColumn));
    }
    m_grid->Refresh();
}
