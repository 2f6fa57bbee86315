// The page's controls, their layout, and the copies to the clipboard.

#include "acquisition/acquisition_page.h"

#include <algorithm>

#include "acquisition/side_panel.h"
#include "acquisition/state_relation_dialog.h"
#include "acquisition/test_steps.h"
#include "base/notices.h"
#include "controls/page_parts.h"
#include "controls/painting.h"
#include "controls/tab_sheet.h"
#include "window/choosers.h"
#include "window/clipboard.h"
#include "window/look.h"

namespace {

/// The places of the first tool buttons, from the left.
enum Tool { kPlay, kStopPlay, kStartAnalysis, kStopAnalysis };

// These two are shares of the page's width and height; the lengths below are in pixels.
constexpr double kTreeShare = 0.3;
constexpr double kUpperShare = 0.65;
constexpr int kStripWidth = 76;
constexpr int kSeparatorWidth = 4;
constexpr int kTitleHeight = 30;
constexpr int kToolRowBottom = 55;
constexpr int kToolWidth = 27;
constexpr int kWideToolWidth = 41;
constexpr int kPanelWidth = 131;
constexpr int kPaneRise = 200;
constexpr int kPaneBottomMargin = 8;
constexpr QSize kDisplaySize(480, 360);

constexpr char kRaisePaneText[] = "轨迹数据︽";
constexpr char kLowerPaneText[] = "轨迹数据︾";

}  // namespace

CTrackAnalyzeForm::CTrackAnalyzeForm(QWidget* parent)
    : QWidget(parent),
      m_leftStrip(NewSideStrip("leftStrip", this)),
      m_rightStrip(NewSideStrip("rightStrip", this)),
      m_leftSeparator(NewSeparator(Qt::Vertical, "leftSeparator", this)),
      m_rightSeparator(NewSeparator(Qt::Vertical, "rightSeparator", this)),
      m_treeTitle(new TitleLabel("轨迹事件", "treeTitle", this)),
      m_videoTitle(new TitleLabel("视频", "videoTitle", this)),
      m_tree(new TrackTree(this)),
      m_blankButton(NewBlankButton("blankButton", this)),
      m_video(NewTestVideoWindow(this)),
      m_panel(new SidePanel(this)) {
    setObjectName("acquisitionPage");
    SetBackground(*this, g_brWhite);
    CreateButtons();
    // Qt stacks later siblings above earlier ones. The lower pane is made after the video and the
    // side panel, so it covers them when it is raised.
    CreateLowerPane();

    connect(m_tree, &TrackTree::itemSelectionChanged, this, &CTrackAnalyzeForm::OnTreeSelChanged);
    connect(m_tree, &TrackTree::ItemRightClicked, this, &CTrackAnalyzeForm::OnTreeRClick);
    OnMessage(this, &CTrackAnalyzeForm::OnDesignChanged);
    OnMessage<WM_EXPERIMENT_OPENED>(this, &CTrackAnalyzeForm::OnExperimentOpened);
    OnMessage<WM_PLATFORM_PARAMS_CHANGED>(this, [this] { m_tests.ReloadThresholds(); });
    // Repainting the viewport is enough here: the rows stay as they are, and so does the
    // selection, which a rebuild could lose.
    OnMessage<WM_TRACKS_CHANGED>(this, [this] { m_tree->viewport()->update(); });
}

// The order of the add calls fixes both the place of a button in the row and its index in
// m_buttons. The first four must match the enum Tool, or UpdateButtonImages dims the wrong ones
// and LayoutToolRow widens the wrong one.
void CTrackAnalyzeForm::CreateButtons() {
    using Page = CTrackAnalyzeForm;
    const auto add = [this](IconName icon, const QString& tip, const char* name,
                            void (Page::*handler)()) {
        m_buttons.push_back(new ImageButton(icon, tip, name, this));
        connect(m_buttons.back(), &QToolButton::clicked, this, handler);
    };
    add("play", "开始播放", "playButton", &Page::OnPlay);
    add("stop", "结束播放", "stopPlayButton", &Page::OnStopPlay);
    add("start_analysis", "开始分析", "startAnalysisButton", &Page::OnStartAnalysis);
    add("end_analysis", "结束分析", "stopAnalysisButton", &Page::OnStopAnalysis);
    add("platform", "显示/隐藏平台", "showPlatformButton", &Page::OnShowHidePlatform);
    add("resample_background", "背景重采样", "resampleButton", &Page::OnResampleBackground);
    add("save_track_data", "保存轨迹数据", "copyButton", &Page::OnShowCopyMenu);
    // No source is open yet, so this dims the stop button and both analysis buttons and leaves
    // play bright.
    UpdateButtonImages();
}

void CTrackAnalyzeForm::CreateLowerPane() {
    m_lowerPane = new QWidget(this);
    m_lowerPane->setObjectName("lowerPane");
    // When raised, it covers part of the video.
    SetBackground(*m_lowerPane, g_brWhite);

    m_paneTitle = new TitleLabel(kRaisePaneText, "paneTitle", m_lowerPane);
    m_paneTitle->setFixedHeight(kTitleHeight);
    // The title doubles as the switch that raises and lowers the pane; its text shows which of the
    // two a click will do.
    connect(m_paneTitle, &TitleLabel::Clicked, this, &CTrackAnalyzeForm::OnToggleTrackDataPane);
    auto* separator = NewSeparator(Qt::Horizontal, "paneSeparator", m_lowerPane);
    // The separator and the title have fixed heights, so the chart sheet takes up whatever height
    // the pane gains or loses.
    separator->setFixedHeight(kSeparatorWidth);
    auto* sheet = new CTabSheet(m_lowerPane);
    sheet->setObjectName("chartSheet");
    m_chartPage = new CStateRelationDlg;
    sheet->AddPage("状态关系图", m_chartPage);

    auto* column = new QVBoxLayout(m_lowerPane);
    column->setContentsMargins({});
    column->setSpacing(1);
    column->addWidget(separator);
    column->addWidget(m_paneTitle);
    column->addWidget(sheet);
}

// Derives the look from m_source alone, so it has to run after each change of that pointer, as in
// OnPlay and CloseVideoSource. The handlers don't rely on it: OnPlay and ShowChannelMenu test
// m_source themselves.
void CTrackAnalyzeForm::UpdateButtonImages() {
    const bool playing = m_source != nullptr;
    m_buttons[kPlay]->SetDimmed(playing);
    for (const Tool tool : {kStopPlay, kStartAnalysis, kStopAnalysis}) {
        m_buttons[tool]->SetDimmed(!playing);
    }
}

void CTrackAnalyzeForm::resizeEvent(QResizeEvent*) {
    LayoutControls();
}

// Works inwards from both sides of the page. At a width of 1000, the tree ends at 300 - 2 = 298
// and the middle starts at 302; the right strip starts at 1000 - 76 - 2 = 922 and the middle ends
// at 918.
void CTrackAnalyzeForm::LayoutControls() {
    const int treeEnd = static_cast<int>(width() * kTreeShare) - kSeparatorWidth / 2;
    const int left = treeEnd + kSeparatorWidth;
    const int stripLeft = width() - kStripWidth - 2;
    const int right = stripLeft - kSeparatorWidth;
    // The tool row ends at 55, so this is 56 and the lower pane starts no higher than 56 + 360 + 1
    // = 417. At a height of 800 the share decides, 520 - 2 = 518; at 600 it would give 388, so the
    // pane starts at 417.
    const int top = kToolRowBottom + 1;
    // On a low screen the lower pane gives way, since it can be raised and scrolled.
    const int paneTop = std::max(static_cast<int>(height() * kUpperShare) - kSeparatorWidth / 2,
                                 top + kDisplaySize.height() + 1);

    m_leftStrip->setGeometry(RectFromEdges(1, 0, kStripWidth, height()));
    m_treeTitle->setGeometry(RectFromEdges(kStripWidth + 1, 1, treeEnd, kTitleHeight));
    m_tree->setGeometry(RectFromEdges(kStripWidth + 2, kTitleHeight, treeEnd - 3, height() - 1));
    m_leftSeparator->setGeometry(RectFromEdges(treeEnd, 0, left, height()));
    m_rightStrip->setGeometry(RectFromEdges(stripLeft, 0, width() - 1, height()));
    m_rightSeparator->setGeometry(RectFromEdges(right, kTitleHeight, stripLeft, height() - 1));
    m_videoTitle->setGeometry(RectFromEdges(left, 1, stripLeft - 1, kTitleHeight));
    LayoutToolRow(left, right);
    // The panel keeps its width at the right edge of the middle, and the video gets what is left
    // of it.
    m_panel->setGeometry(RectFromEdges(right - kPanelWidth, top, right, paneTop));

    const QRect area = RectFromEdges(left, top, m_panel->x() - 2, paneTop - 1);
    // The display shrinks with its area but does not grow past 480 by 360, and it keeps that
    // shape. An area of 400 by 360 gives 400 by 300. The lower bound of 1 by 1 keeps the size
    // positive when a narrow window leaves no area at all.
    const QSize size = kDisplaySize.scaled(area.size().boundedTo(kDisplaySize).expandedTo({1, 1}),
                                           Qt::KeepAspectRatio);
    const QSize spare = area.size() - size;
    // Half of the spare space goes on each side: with 60 spare pixels in height, the video sits 30
    // lower.
    m_video->setGeometry({area.topLeft() + QPoint(spare.width() / 2, spare.height() / 2), size});

    // Raising moves just the top edge of the pane. paneTop itself stays, so the video and the
    // panel keep their places and are covered, not resized.
    m_lowerPane->setGeometry(RectFromEdges(left, paneTop - (m_paneRaised ? kPaneRise : 0), right,
                                           height() - kPaneBottomMargin));
}

// Places the buttons from left to right in the order of m_buttons. From 302, the first button ends
// at 329 and the second starts at 328.
void CTrackAnalyzeForm::LayoutToolRow(int left, int right) {
    for (ImageButton* button : m_buttons) {
        const int end = left + (button == m_buttons[kStartAnalysis] ? kWideToolWidth : kToolWidth);
        button->setGeometry(RectFromEdges(left, kTitleHeight, end, kToolRowBottom));
        // Neighbours share their border.
        left = end - 1;
    }
    // The blank button fills the rest of the row up to the right separator.
    m_blankButton->setGeometry(RectFromEdges(left, kTitleHeight, right, kToolRowBottom));
}

void CTrackAnalyzeForm::OnToggleTrackDataPane() {
    m_paneRaised = !m_paneRaised;
    // The raised pane lies over the lower 200 pixels of the side panel, so the panel's test groups
    // are hidden for that time.
    m_panel->SetTestGroupsVisible(!m_paneRaised);
    m_paneTitle->setText(m_paneRaised ? kLowerPaneText : kRaisePaneText);
    if (m_paneRaised) m_chartPage->ScrollToTop();
    // Comes after the flag has changed, since the layout reads m_paneRaised to place the pane.
    LayoutControls();
}

void CTrackAnalyzeForm::OnShowCopyMenu() {
    ShowPopupMenu(this, QCursor::pos(),
                  {{"复制运动轨迹图", [this] { OnCopyTrackChart(); }},
                   {"复制状态关系图", [this] { OnCopyStateChart(); }}});
}

void CTrackAnalyzeForm::OnCopyTrackChart() {
    // The rectangle is that of the control, at most 480 by 360, whatever the size of the source's
    // frames.
    CopyWindowRectToClipboard(*m_video, m_video->rect());
    ShowInformation("轨迹图复制成功,请将其黏贴至画图工具", "复制轨迹图");
}

void CTrackAnalyzeForm::OnCopyStateChart() {
    // The chart page makes its own copy, since the chart can be scrolled and may be larger than
    // what the pane shows.
    m_chartPage->CopyChartToClipboard();
    ShowInformation("状态关系图复制成功,请将其黏贴至画图工具", "复制状态关系图");
}
