/*
 * Builds the page's widgets once, subscribes the page to the program's messages and places
 * everything again on each resize. The left column stacks the commands, the settings tree and the
 * current setting page; the rest of the width holds the video. The constructor depends on its
 * order, since DisplayPage needs the help page that CreateControls makes. LayoutControls and
 * DisplayPage share m_pageArea, so a page gets the same rectangle whether the window or the
 * selection changes.
 */
#include "platform/platform_page.h"

#include <algorithm>

#include "controls/page_parts.h"
#include "controls/painting.h"
#include "imports/reelkin/reelkin.h"
#include "platform/text_pages.h"
#include "video/video_display_window.h"
#include "window/convert.h"

namespace {

constexpr double kLeftColumnShare = 0.3;
constexpr double kTreeShare = 0.4;
constexpr int kTitleHeight = 30;
constexpr int kButtonsBottom = 55;
constexpr QSize kButtonSize(27, 25);
constexpr int kButtonPitch = 25;
constexpr int kButtonsRight = 100;
constexpr QSize kVideoWindowSize(640, 480);

}  // namespace

CExprPlatform::CExprPlatform(QWidget* parent) : QWidget(parent) {
    setObjectName("platformPage");
    CreateControls();
    ConnectMessages();
    // No layout has run yet, so the help page gets an empty rectangle here; the first resizeEvent
    // gives it its real one.
    DisplayPage(m_helpPage);
}

CExprPlatform::~CExprPlatform() {
    // Stops the timer and the source first, so that no tick runs while the tree and its pages are
    // being taken down.
    StopVideoSource();
    ClearSettingsTree();
}

void CExprPlatform::CreateControls() {
    // Makes a button whose click runs a member function without arguments; the page is its parent
    // and receiver.
    const auto command = [this](IconName icon, const QString& tip, const char* name,
                                void (CExprPlatform::*handler)()) {
        auto* button = new ImageButton(icon, tip, name, this);
        connect(button, &QToolButton::clicked, this, handler);
        return button;
    };
    using Page = CExprPlatform;
    // Members are created in the order of the struct. Qt stacks later children above earlier ones,
    // so the command buttons lie over the blank button where the two overlap.
    m_controls = {
        .platformTitle = new TitleLabel("实验平台", "platformTitle", this),
        .videoTitle = new TitleLabel("视频", "videoTitle", this),
        .settingsTitle = new TitleLabel("设置", "settingsTitle", this),
        .verticalSeparator = NewSeparator(Qt::Vertical, "verticalSeparator", this),
        .horizontalSeparator = NewSeparator(Qt::Horizontal, "horizontalSeparator", this),
        .commandBlank = NewBlankButton("commandBlank", this),
        .videoBlank = NewBlankButton("videoBlank", this),
        .videoArea = new QWidget(this),
        .commands = {
            command("load_platform", "加载平台", "loadPlatformButton", &Page::OnLoadPlatform),
            command("save_platform", "保存平台", "savePlatformButton", &Page::OnSavePlatform),
            command("new_platform", "新建平台", "newPlatformButton", &Page::OnNewPlatform),
            command("delete_platform", "删除平台", "deletePlatformButton",
                    &Page::OnDeletePlatform)}};
    m_controls.videoArea->setObjectName("videoArea");
    SetBackground(*m_controls.videoArea, ToQColor(kVideoPanelColor));

    // Created after videoArea and therefore drawn on top of it, as a sibling and not as its child.
    m_video = new CMyVideoDisplayWindow(this);
    m_video->SetWindowSize(kVideoWindowSize.width(), kVideoWindowSize.height());

    m_tree = new CMyTreeCtrl(this);
    m_tree->setObjectName("settingsTree");
    // The signal also carries the previous item; Qt drops it because the slot takes just the new
    // one.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CExprPlatform::OnTreeSelChanged);
    connect(m_tree, &TreeCtrl::ItemRightClicked, this, &CExprPlatform::OnTreeRightClick);

    m_helpPage = new CPlatformDiscriptionDlg(this);
}

void CExprPlatform::ConnectMessages() {
    // These two handlers have no parameter from which the message type could be deduced, so it is
    // named here.
    OnMessage<WM_EXPERIMENT_OPENED>(this, &CExprPlatform::OnExperimentOpened);
    OnMessage<WM_EXPERIMENT_BEGUN>(this, &CExprPlatform::DisableChannelSwitches);
    OnMessage(this, &CExprPlatform::OnTabChanged);
    OnMessage(this, &CExprPlatform::OnVideoSourceChosen);
    OnMessage(this, &CExprPlatform::OnSampleBackground);
    OnMessage(this, &CExprPlatform::OnChannelEnabled);
    OnMessage(this, &CExprPlatform::OnShapeMoved);
    OnMessage(this, &CExprPlatform::OnRulerChanged);
    OnMessage(this, &CExprPlatform::OnGreyThresholdChanged);
    OnMessage(this, &CExprPlatform::OnWaterGreyThresholdChanged);
    OnMessage(this, &CExprPlatform::OnAlgorithmChanged);
    OnMessage(this, &CExprPlatform::OnMouseSizeChanged);
    OnMessage(this, &CExprPlatform::OnAreaThresholdChanged);
    OnMessage(this, &CExprPlatform::OnActivityThresholdChanged);
    OnMessage(this, &CExprPlatform::OnSwitchTimeChanged);
    OnMessage(this, &CExprPlatform::OnChartChannelChanged);
    OnMessage(this, &CExprPlatform::OnTestDelayChanged);
}

void CExprPlatform::resizeEvent(QResizeEvent*) {
    LayoutControls();
}

void CExprPlatform::LayoutControls() {
    const int right = width() - 1;
    const int bottom = height() - 1;
    // For a page of 1000 by 800, divide is 300 and fold is 320: the tree spans y 56 to 318, the
    // separator 319 to 321, the settings title 322 to 352, and the setting page starts at 352.
    const int divide = static_cast<int>(width() * kLeftColumnShare);
    const int fold = static_cast<int>(height() * kTreeShare);
    const auto place = [](QWidget* widget, auto... edges) {
        widget->setGeometry(RectFromEdges(edges...));
    };

    place(m_controls.platformTitle, 1, 1, divide - 2, kTitleHeight);
    for (int x = 1; QWidget * button : m_controls.commands) {
        button->setGeometry({QPoint(x, kTitleHeight), kButtonSize});
        // The pitch is 2 pixels less than the button width, so neighbours overlap slightly: the
        // four buttons start at x 1, 26, 51 and 76.
        x += kButtonPitch;
    }
    place(m_controls.commandBlank, kButtonsRight, kTitleHeight, divide - 1, kButtonsBottom);
    place(m_tree, 1, kButtonsBottom + 1, divide - 5, fold - 2);
    place(m_controls.horizontalSeparator, 1, fold - 1, divide - 1, fold + 1);
    place(m_controls.settingsTitle, 1, fold + 2, divide - 2, fold + 2 + kTitleHeight);
    m_pageArea = RectFromEdges(1, fold + 2 + kTitleHeight, divide - 2, bottom);
    // A hidden page is not resized here; DisplayPage gives it the current rectangle when it is
    // next shown.
    if (m_shownPage) m_shownPage->setGeometry(m_pageArea);

    place(m_controls.verticalSeparator, divide - 2, 1, divide + 2, bottom);
    place(m_controls.videoTitle, divide + 2, 1, right, kTitleHeight);
    place(m_controls.videoBlank, divide + 2, kTitleHeight, right, kButtonsBottom);
    place(m_controls.videoArea, divide + 2, kButtonsBottom + 1, right, bottom);
    // In a window that is too small, the video is cut off and does not cover the controls.
    const QRect area = m_controls.videoArea->geometry();
    // An area of 700 by 600 leaves a margin of 60 by 120, so the video moves in by 30 and 60. An
    // area of 500 by 400 would give negative margins, which are raised to 0 to pin the video to
    // the top left corner.
    const QSize margin = (area.size() - kVideoWindowSize).expandedTo({0, 0});
    m_video->move(area.x() + margin.width() / 2, area.y() + margin.height() / 2);
}

void CExprPlatform::DisplayPage(QWidget* page) {
    // m_shownPage is null at first and after the shown page has been deleted. Showing the same
    // page again skips the hide and so avoids a flicker.
    if (m_shownPage && m_shownPage != page) m_shownPage->hide();
    m_shownPage = page;
    page->setGeometry(m_pageArea);
    page->show();
}
