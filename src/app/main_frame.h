#pragma once

#include <array>
#include <filesystem>
#include <functional>

#include <QMainWindow>

#include "controls/page_tabs.h"
#include "window/messages.h"

class CProgStatusBar;

/// The one top-level window: menus, toolbar, status bar and the four pages. One run of it handles
/// at most one experiment.
class CMainFrame : public QMainWindow {
public:
    CMainFrame();
    ~CMainFrame() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // main_frame.cpp
    void OnCreateClient();
    void ShowPage(int index);
    void OnTabChanged(const WM_TAB_CHANGED& message);
    void OnSetProgress(const WM_SET_PROGRESS& message);
    void OnCalculator();
    void OnStopwatch();
    void OnHelpManual();

    // main_frame_menus.cpp
    void CreateCommands();
    void CreateFileMenu(QToolBar& toolBar);
    void CreateEditButtons(QToolBar& toolBar);
    void CreatePageMenu();
    void CreateToolsMenu();
    void CreateHelpMenu(QToolBar& toolBar);
    /// Brings the commands' check marks and grey looks up to date.
    void UpdateCommands();
    QAction* NewCommand(const char* name, const QString& text, std::function<void()> handler);

    // main_frame_experiment.cpp
    void OnNewExperiment();
    void OnOpenExperiment();
    void OnSaveExperiment();
    /// Whether the window is to close.
    bool OnClose();
    /// False when the user must act first or a write failed: the window then must not close.
    bool SaveExperiment();
    bool SaveAs(const std::filesystem::path& pointerFile);

    CProgStatusBar* m_statusBar;
    QAction* m_new = nullptr;
    QAction* m_open = nullptr;
    std::array<QAction*, kDataPage + 1> m_pageCommands{};
    int m_currentPage = kDesignPage;
    int m_announcedPage = kDesignPage;
};
