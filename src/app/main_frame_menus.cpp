#include <QMenuBar>
#include <QToolBar>

#include "app/application.h"
#include "app/edit_commands.h"
#include "app/main_frame.h"
#include "model/experiment_flags.h"
#include "window/icons.h"

namespace {

constexpr QSize kToolIconSize(16, 16);

void AddButton(QToolBar& toolBar, QAction* command, IconName icon, const QString& tip,
               const QString& prompt) {
    command->setIcon(LoadIcon(icon));
    // In a menu, the picture would take the check mark's place.
    command->setIconVisibleInMenu(false);
    command->setToolTip(tip);
    command->setStatusTip(prompt);
    toolBar.addAction(command);
}

}  // namespace

void CMainFrame::CreateCommands() {
    QToolBar& toolBar = *addToolBar("工具栏");
    toolBar.setObjectName("toolBar");
    toolBar.setIconSize(kToolIconSize);
    toolBar.setAllowedAreas(Qt::TopToolBarArea);
    toolBar.setFloatable(false);
    // Otherwise a right click offers to hide the toolbar.
    setContextMenuPolicy(Qt::NoContextMenu);

    CreateFileMenu(toolBar);
    CreateEditButtons(toolBar);
    CreatePageMenu();
    CreateToolsMenu();
    CreateHelpMenu(toolBar);
    UpdateCommands();
}

QAction* CMainFrame::NewCommand(const char* name, const QString& text,
                                std::function<void()> handler) {
    auto* command = new QAction(text, this);
    command->setObjectName(name);
    connect(command, &QAction::triggered, this, [this, handler = std::move(handler)] {
        // Qt has toggled the check mark, which must show only what the command achieves.
        UpdateCommands();
        handler();
        UpdateCommands();
    });
    return command;
}

void CMainFrame::CreateFileMenu(QToolBar& toolBar) {
    m_new = NewCommand("newCommand", "新建实验\tCtrl+N(&N)", [this] { OnNewExperiment(); });
    m_open = NewCommand("openCommand", "打开实验\tCtrl+O(&O)", [this] { OnOpenExperiment(); });
    auto* save = NewCommand("saveCommand", "保存实验\tCtrl+S(&S)", [this] { OnSaveExperiment(); });
    m_new->setShortcut(Qt::CTRL | Qt::Key_N);
    m_open->setShortcut(Qt::CTRL | Qt::Key_O);
    save->setShortcut(Qt::CTRL | Qt::Key_S);
    m_new->setCheckable(true);
    m_open->setCheckable(true);

    QMenu* menu = menuBar()->addMenu("文件(&F)");
    menu->addActions({m_new, m_open, save});
    menu->setSeparatorsCollapsible(false);
    menu->addSeparator();
    menu->addSeparator();
    menu->addAction(NewCommand("exitCommand", "退出(&X)", [this] { close(); }));

    AddButton(toolBar, m_new, "new_experiment", "新建实验", "创建新实验");
    AddButton(toolBar, m_open, "open_experiment", "打开实验", "打开已存的实验");
    AddButton(toolBar, save, "save_experiment", "保存实验", "保存实验");
    toolBar.addSeparator();
}

void CMainFrame::CreateEditButtons(QToolBar& toolBar) {
    AddButton(toolBar, NewCommand("cutCommand", "剪切", CutInFocusedControl), "cut", "剪切",
              "剪切所选内容");
    AddButton(toolBar, NewCommand("copyCommand", "复制", CopyInFocusedControl), "copy", "复制",
              "复制所选内容");
    AddButton(toolBar, NewCommand("pasteCommand", "粘贴", PasteInFocusedControl), "paste", "粘贴",
              "插入剪贴板内容");
    toolBar.addSeparator();

    auto* print = new QAction("打印", this);
    print->setObjectName("printCommand");
    print->setEnabled(false);
    AddButton(toolBar, print, "print", "打印", {});
}

void CMainFrame::CreatePageMenu() {
    constexpr std::pair<const char*, const char*> kItems[] = {
        {"designPageCommand", "实验信息"},
        {"platformPageCommand", "实验平台"},
        {"acquisitionPageCommand", "轨迹事件"},
        {"dataPageCommand", "数据管理"}};
    QMenu* menu = menuBar()->addMenu("实验");
    for (int page = kDesignPage; page <= kDataPage; ++page) {
        const auto [name, text] = kItems[page];
        m_pageCommands[page] = NewCommand(name, text, [this, page] { ShowPage(page); });
        m_pageCommands[page]->setCheckable(true);
        menu->addAction(m_pageCommands[page]);
        if (page == kDesignPage) menu->addSeparator();
    }
}

void CMainFrame::CreateToolsMenu() {
    QMenu* menu = menuBar()->addMenu("工具");
    menu->addAction(NewCommand("calculatorCommand", "计算器", [this] { OnCalculator(); }));
    menu->addAction(NewCommand("stopwatchCommand", "秒表", [this] { OnStopwatch(); }));
}

void CMainFrame::CreateHelpMenu(QToolBar& toolBar) {
    auto* about = NewCommand("aboutCommand", "关于 Korvintal(&A)...", CKorvintalApp::OnAppAbout);
    QMenu* menu = menuBar()->addMenu("帮助(&H)");
    menu->addAction(NewCommand("manualCommand", "操作说明", [this] { OnHelpManual(); }));
    menu->addAction(about);
    AddButton(toolBar, about, "about", "关于", "显示程序信息和版本号");
}

void CMainFrame::UpdateCommands() {
    m_new->setEnabled(!g_pDesignTab->IsEnabled());
    m_open->setEnabled(!g_pDesignTab->IsEnabled());
    m_new->setChecked(g_nExperimentMode == ExperimentMode::New);
    m_open->setChecked(g_nExperimentMode == ExperimentMode::Opened);
    for (int page = kDesignPage; page <= kDataPage; ++page) {
        m_pageCommands[page]->setChecked(page == m_currentPage);
    }
}
