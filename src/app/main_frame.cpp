#include "app/main_frame.h"

#include <QCloseEvent>
#include <QScreen>

#include "acquisition/acquisition_page.h"
#include "app/design_page.h"
#include "app/status_bar.h"
#include "base/paths.h"
#include "platform/platform_page.h"
#include "results/results_page.h"
#include "tools/computer_dialog.h"
#include "tools/second_watch_dialog.h"
#include "window/desktop.h"

namespace {
constexpr QSize kLeastSize(1024, 640);
}

CMainFrame::CMainFrame() : m_statusBar(new CProgStatusBar(this)) {
    setObjectName("mainFrame");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Some window managers let the user size the window whatever its flags say.
    setMinimumSize(kLeastSize.boundedTo(screen()->availableSize()));
    resize(screen()->availableSize());
    SetMainWindow(this);
    setStatusBar(m_statusBar);
    OnMessage(this, &CMainFrame::OnTabChanged);
    OnMessage(this, &CMainFrame::OnSetProgress);
    OnCreateClient();
    CreateCommands();
}

CMainFrame::~CMainFrame() {
    DestroyPageTabs();
}

void CMainFrame::OnCreateClient() {
    CreatePageTabs(*this, {.design = NewPage<CNewExprForm>,
                           .platform = NewPage<CExprPlatform>,
                           .acquisition = NewPage<CTrackAnalyzeForm>,
                           .data = NewPage<CDataManagement>});
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    event->setAccepted(OnClose());
}

void CMainFrame::ShowPage(int index) {
    m_currentPage = index;
    g_TabFramework.SetActiveTab(PageTabs()[index]);
    UpdateCommands();
}

void CMainFrame::OnTabChanged(const WM_TAB_CHANGED& message) {
    if (message.index >= kDesignPage && message.index <= kDataPage) ShowPage(message.index);
    if (message.index == m_announcedPage) return;
    SendMessage(g_pPlatformTab, message);
    SendMessage(g_pAcquisitionTab, message);
    m_announcedPage = message.index;
}

void CMainFrame::OnSetProgress(const WM_SET_PROGRESS& message) {
    m_statusBar->SetProgress(message.position);
}

void CMainFrame::OnCalculator() {
    CComputerDlg(this).exec();
}

void CMainFrame::OnStopwatch() {
    CSecondWatchDlg(this).exec();
}

void CMainFrame::OnHelpManual() {
    OpenDocument(ApplicationFolder() / "user-help.html");
}
