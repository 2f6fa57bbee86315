/*
 * Carries out the page's three commands. A refresh analyses every tested track again with the
 * current platform, stores the outcome and refills the grid, then names the tracks that failed.
 * The list options clear the data rows and write only the chosen tracks, without computing
 * anything. The export copies the grid's texts as they stand into a table, so it contains what was
 * last listed. Refreshing and choosing tracks are refused while a test runs; exporting is not.
 */
#include <algorithm>

#include "acquisition/acquisition_page.h"
#include "acquisition/track_tree.h"
#include "base/clock.h"
#include "base/notices.h"
#include "base/paths.h"
#include "base/text.h"
#include "controls/grid/grid_ctrl.h"
#include "controls/page_tabs.h"
#include "model/experiment_flags.h"
#include "results/list_option_dialog.h"
#include "results/results_page.h"
#include "results/tested_tracks.h"
#include "results/xls/text_table.h"
#include "store/platform_manager.h"
#include "window/choosers.h"
#include "window/progress.h"

namespace {

constexpr char kRefreshTitle[] = "刷新指标";
constexpr char kExportTitle[] = "导出指标";
constexpr int kRefreshPauseMs = 20;
/// More names would push the box's button off the screen.
constexpr std::size_t kMostNamesInBox = 10;

// Tells the user why and returns true when the caller has to stop.
bool RefuseDuringTest() {
    if (!g_bTestRunning) return false;
    ShowWarning("正在采集分析数据,此时不能刷新指标", kRefreshTitle);
    return true;
}

/// Returns the names of the tracks for which it failed.
std::vector<std::string> RefreshTestedTracks() {
    std::vector<std::string> failed;
    const std::vector<TrackEntry> tracks = TestedTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // Pauses between tracks but not before the first, so three tracks cost two pauses, 40 ms
        // together.
        if (i > 0) TheClock().Sleep(kRefreshPauseMs);
        // A failure is only noted, and the remaining tracks still get their turn.
        if (!RefreshIndicators(tracks[i])) failed.push_back(tracks[i].record->TrackName);
    }
    return failed;
}

/// The grid now mixes values of old and new thresholds, and nothing in it shows which are which.
void ReportFailedTracks(const std::vector<std::string>& names) {
    std::string text = Format("以下%zu条轨迹的指标未能按当前阈值刷新并保存:", names.size());
    // With 12 failed tracks the box gives the count 12, the first 10 names and an ellipsis.
    for (std::size_t i = 0; i < std::min(names.size(), kMostNamesInBox); ++i) {
        text += '\n' + names[i];
    }
    if (names.size() > kMostNamesInBox) text += "\n……";
    ShowWarning(text, kRefreshTitle);
}

std::string DescribeExcess(const TableExcess& excess) {
    using enum TableExcess::Limit;
    std::string passed;
    switch (excess.limit) {
        case Rows:
            passed = Format("表格有%zu行,而.xls文件最多%zu行。", excess.size, excess.most);
            break;
        case Columns:
            passed = Format("表格有%zu列,而.xls文件最多%zu列。", excess.size, excess.most);
            break;
        case TextLength:
            // Row and column count from 0 in the table, but the message counts them from 1.
            passed = Format("第%zu行第%zu列的文字有%zu个字符,而.xls文件每格最多%zu个字符。",
                            excess.row + 1, excess.column + 1, excess.size, excess.most);
            break;
    }
    return "表格导出失败,超出了.xls文件的限制:\n" + passed + "\n未写入任何文件。";
}

// Null when there is no acquisition tab, when it has no window or when that window is of another
// type. The list options dialog is handed the result as it is.
const QTreeWidget* AcquisitionTrackTree() {
    const QWidget* window = g_pAcquisitionTab ? g_pAcquisitionTab->GetSafeWnd() : nullptr;
    const auto* page = dynamic_cast<const CTrackAnalyzeForm*>(window);
    return page ? &page->GetTrackTree() : nullptr;
}

}  // namespace

void CDataManagement::OnRefreshResults() {
    if (RefuseDuringTest() || !AskYesNo("是否刷新指标?", kRefreshTitle)) return;
    BuildResultsGrid();
    if (g_pTrackManager->IsEmpty()) return;
    RunProgress(kRefreshPauseMs);
    // The platform is stored before the first track is analysed and saved again. The grid is
    // filled after the last one, because FillResults reads the indicators from the analysers.
    StoreCurrentPlatform();
    const std::vector<std::string> failed = RefreshTestedTracks();
    FillResults(Listing::WholeTracks);
    if (!failed.empty()) ReportFailedTracks(failed);
}

void CDataManagement::OnListOptions() {
    if (RefuseDuringTest()) return;
    CListOptionDlg dialog(AcquisitionTrackTree(), this);
    if (!dialog.DoModal()) return;
    const std::vector<std::string> checked = dialog.GetCheckedTracks();
    // Only the texts go; the headers, the column layout and the used row count remain those of the
    // last build.
    ClearDataRows();
    int row = ResultColumns::kHeaderRows;
    for (const auto& [record, analyzer] : TestedTracks()) {
        // Tracks are matched by name, so those that share a checked name are all listed.
        // FillTrackRow moves `row` on, which keeps the listed rows free of gaps.
        if (std::ranges::count(checked, record->TrackName)) FillTrackRow(row, *record, *analyzer);
    }
    WidenColumnsToTexts(row);
}

void CDataManagement::OnExportTable() {
    const auto path = ChooseFile(this, {.purpose = FileRequest::Purpose::Save,
                                        .title = "请选择导出表格文件路径",
                                        .filter = "excel file(*.xls)",
                                        .defaultExtension = "xls",
                                        .folder = g_strUserDir});
    if (path) ExportGridToXls(*path);
}

void CDataManagement::ExportGridToXls(const std::filesystem::path& path) const {
    // Without a platform not even the headers count, and an empty sheet could replace a good file.
    if (m_grid->GetUsedRowCount() <= 0) return ShowWarning("没有可导出的数据", kExportTitle);
    TextTable table(m_grid->GetUsedRowCount());
    for (int row = 0; row < m_grid->GetUsedRowCount(); ++row) {
        // Blank cells are copied too, so every row of the table has the same number of columns.
        for (int column = 0; column < m_grid->GetColumnCount(); ++column) {
            table[row].push_back(m_grid->GetItemText(row, column));
        }
    }
    // Refused before any file is touched, so that a file chosen for replacing stays as it was.
    if (const std::optional<TableExcess> excess = FindExcess(table)) {
        return ShowWarning(DescribeExcess(*excess), kExportTitle);
    }
    if (WriteTextTable(path, table)) {
        ShowInformation("表格导出成功", kExportTitle);
    } else {
        ShowWarning("表格导出失败,无法写入文件:\n" + path.string(), kExportTitle);
    }
}
