#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/application.h"
#include "controls/grid/grid_ctrl.h"
#include "controls/page_tabs.h"
#include "support/store/test_store.h"
#include "support/ui/ui_test.h"

// What a person does in the log-in dialog.
void Register(QDialog& login, ScriptedDialogs& dialogs, std::string_view name,
              std::string_view password);
/// Clicks the user's name and types the password.
void EnterCredentials(QDialog& login, std::string_view name, std::string_view password);

void ClickCell(CGridCtrl& grid, int row, int column);
/// Types over a cell's text; a cell that cannot be edited ignores it.
void TypeCell(CGridCtrl& grid, int row, int column, std::string_view text);

/// The whole application in a temporary installation, started through its own start-up code as
/// often as a test likes and worked through its real windows.
///
///     StartAsNewUser();
///     NewExperiment("实验1");
///     EnterGroup(1, "对照组", 4);
///     Restart();
class ApplicationTest : public UiTest {
public:
    static constexpr const char* kUserName = TestInstallation::kUserName;
    static constexpr const char* kPassword = TestInstallation::kPassword;

    ~ApplicationTest() override;

    /// Starts the application and lets `atLogin` work the log-in dialog. True when the main window
    /// is up; it then has the size that the smallest screen gives it.
    bool Start(ScriptedDialogs::Script atLogin);
    /// These two throw unless the main window comes up.
    void StartAsNewUser(std::string_view name = kUserName, std::string_view password = kPassword);
    void StartAndLogIn(std::string_view name = kUserName, std::string_view password = kPassword);

    /// Gives the Exit command. If the window closes, the run ends and the result is true.
    bool Exit();
    /// Ends the run without a question or a save; nothing of it stays in memory.
    void EndRun();
    /// `Exit`, which must succeed, and a log-in as `kUserName`.
    void Restart();

    QMainWindow& Frame() const;
    QWidget& Page(PageIndex index) const;
    void ClickTab(PageIndex index);

    /// A command by its `objectName`, such as "saveCommand".
    QAction& Command(const char* name) const;
    /// Chooses it from its menu or, when it is in none, clicks its toolbar button.
    void RunCommand(const char* name);

    /// The New command, and the name typed on the design page.
    void NewExperiment(std::string_view name);
    /// Makes a platform on the platform page, which stays shown. It opens the first camera.
    void NewPlatform(std::string_view name);
    void OpenExperiment(const std::filesystem::path& pointerFile);
    /// The first Save of a new experiment, which needs a platform. Returns the pointer file.
    std::filesystem::path SaveNewExperiment(const std::string& fileName = "experiment.korvintal");

    // The design page, which must be the one shown. Rows count from 1.
    CGridCtrl& GroupGrid() const;
    void EnterGroup(int row, std::string_view name, int animalCount);

    TestInstallation installation;

private:
    std::unique_ptr<CKorvintalApp> m_application;
};
