/*
 * Builds the results page, places its controls and keeps its table in step with the rest of the
 * program. The constructor makes the command buttons and the grid, then subscribes to four window
 * messages. Each handler first rebuilds the grid from the current platform, which leaves the data
 * rows empty. Unless the platform itself changed, it then fills them with whole tracks or time
 * segments. Resizing keeps the contents and only adds rows where the grid has become taller.
 */
#include "results/results_page.h"

#include "controls/grid/grid_ctrl.h"
#include "controls/group_frame.h"
#include "controls/page_parts.h"
#include "controls/painting.h"
#include "store/track_manager.h"
#include "window/look.h"
#include "window/messages.h"
#include "window/progress.h"

namespace {

constexpr QColor kPageColor(218, 226, 249);
constexpr double kPanelShare = 0.27;
constexpr int kFirstCommandTop = 65;
constexpr int kCommandPitch = 35;
constexpr int kSegmentProgressPauseMs = 50;

}  // namespace

CDataManagement::CDataManagement(QWidget* parent)
    : QWidget(parent),
      m_operationsFrame(NewBlueFrame(this)),
      m_title(new TitleLabel("实验数据", "pageTitle", this)),
      m_sideStrip(NewSideStrip("sideStrip", this)),
      m_operationsCaption(new QLabel("操作", this)),
      m_separator(NewSeparator(Qt::Vertical, "separator", this)) {
    setObjectName("resultsPage");
    SetBackground(*this, kPageColor);
    m_operationsCaption->setObjectName("operationsCaption");
    m_operationsCaption->setFont(g_fontTitle);
    m_operationsCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    AddCommand("refresh", "刷新实验结果", "refresh", &CDataManagement::OnRefreshResults);
    AddCommand("list_options", "轨迹显示选项", "listOptions", &CDataManagement::OnListOptions);
    AddCommand("export", "导出数据至表格", "export", &CDataManagement::OnExportTable);

    m_grid = new CGridCtrl(this);
    m_grid->setObjectName("resultsGrid");
    m_grid->SetEditable(false);
    m_grid->EnableDragAndDrop(true);
    // Sets m_columns and writes the headers before a message or a resize can arrive, since both
    // work with the column layout.
    BuildResultsGrid();

    OnMessage<WM_PLATFORM_CHANGED>(this, &CDataManagement::OnPlatformChanged);
    OnMessage<WM_TIME_SEGMENTS_CHANGED>(this, &CDataManagement::OnTimeSegmentsChanged);
    OnMessage<WM_TRACKS_CHANGED>(this, &CDataManagement::OnResultsChanged);
    OnMessage<WM_EXPERIMENT_OPENED>(this, &CDataManagement::OnResultsChanged);
}

void CDataManagement::AddCommand(IconName icon, const QString& text, const std::string& name,
                                 void (CDataManagement::*handler)()) {
    auto* button = new ImageButton(icon, text, (name + "Button").c_str(), this);
    connect(button, &QToolButton::clicked, this, handler);
    auto* label = new QLabel(text, this);
    label->setObjectName((name + "Label").c_str());
    // The order of the calls decides the order on screen, because LayoutControls stacks the
    // commands as they stand here.
    m_commands.push_back({button, label});
}

void CDataManagement::resizeEvent(QResizeEvent*) {
    LayoutControls();
}

void CDataManagement::showEvent(QShowEvent*) {
    // Other pages edit the animals' attributes without a message, and the grid is what is exported.
    UpdateFieldCells();
}

void CDataManagement::LayoutControls() {
    const int right = width() - 1;
    const int bottom = height() - 1;
    // At a width of 1000 the panel is 270: the frame ends at 265, the separator spans 269 to 271
    // and the grid starts at 273.
    const int panel = static_cast<int>(width() * kPanelShare);
    m_title->setGeometry(RectFromEdges(76, 1, right, 30));
    m_sideStrip->setGeometry(RectFromEdges(1, 1, 75, bottom));
    m_operationsFrame->setGeometry(RectFromEdges(75, 25, panel - 5, bottom - 1));
    m_operationsCaption->setGeometry(RectFromEdges(78, 35, panel - 8, 65));
    int top = kFirstCommandTop;
    for (const Command& command : m_commands) {
        command.button->setGeometry(RectFromEdges(85, top, 115, top + 20));
        command.label->setGeometry(RectFromEdges(125, top + 2, panel - 20, top + 20));
        // The tops of the three commands come to 65, 100 and 135.
        top += kCommandPitch;
    }
    m_separator->setGeometry(RectFromEdges(panel - 1, 31, panel + 1, bottom));
    m_grid->setGeometry(RectFromEdges(panel + 3, 31, right, bottom));
    AddMissingRows();
}

void CDataManagement::OnPlatformChanged() {
    BuildResultsGrid();
}

void CDataManagement::OnTimeSegmentsChanged() {
    if (g_pTrackManager && g_pTrackManager->HasTestedRecord()) {
        RunProgress(kSegmentProgressPauseMs);
    }
    // Must come before the listing is chosen, because it brings m_columns.hasSegments up to date.
    // Once the last segment is gone, a listing by segments would write no rows at all, so whole
    // tracks are listed instead.
    BuildResultsGrid();
    FillResults(m_columns.hasSegments ? Listing::Segments : Listing::WholeTracks);
}

void CDataManagement::OnResultsChanged() {
    BuildResultsGrid();
    // Lists whole tracks even when the platform has segments; the segment columns then stay blank.
    FillResults(Listing::WholeTracks);
}
