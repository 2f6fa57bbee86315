/*
 * Runs the complete application inside a test and works it as a user would, with clicks and keys
 * on widgets found by object name. `Start` ends an earlier run, queues a script for the log-in
 * dialog and lets the application's own start-up code meet it. Later steps need that run, and
 * `Frame` throws when there is no main window. `EndRun` is the one teardown, shared by a failed
 * start, a successful exit and the destructor.
 */
#include "support/app/application_test.h"

#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

#include "base/paths.h"
#include "controls/tab_wnd.h"
#include "support/ui/input.h"
#include "window/convert.h"

namespace {

constexpr QSize kFrameSize(1366, 744);

void LogIn(QDialog& login, std::string_view name, std::string_view password) {
    EnterCredentials(login, name, password);
    Click(Find(login, "loginButton"));
}

// Throws, so that a failed step ends the test there and the next one does not use a widget or
// window that is missing.
void Require(bool done, const char* failure) {
    if (!done) throw std::runtime_error(failure);
}

}  // namespace

void Register(QDialog& login, ScriptedDialogs& dialogs, std::string_view name,
              std::string_view password) {
    // The script is queued before the click that brings up the dialog it has to work.
    dialogs.Expect([&](QDialog& dialog) {
        Type(Find(dialog, "userNameEdit"), name);
        Type(Find(dialog, "newPasswordEdit"), password);
        Type(Find(dialog, "confirmationEdit"), password);
        Click(Find(dialog, "okButton"));
    });
    Click(Find(login, "registerButton"));
}

void EnterCredentials(QDialog& login, std::string_view name, std::string_view password) {
    auto& list = Find<QListWidget>(login, "userList");
    const auto items = list.findItems(ToQString(name), Qt::MatchExactly);
    Require(!items.isEmpty(), "no such user");
    // An item's rectangle is relative to the visible part of the list, so a user further down must
    // be scrolled into view before the click.
    list.scrollToItem(items.front());
    Click(list, list.visualItemRect(items.front()).center());
    Retype(Find(login, "passwordEdit"), password);
}

void ClickCell(CGridCtrl& grid, int row, int column) {
    // A click on the focus cell would open its edit.
    grid.ResetSelectedRange();
    grid.EnsureVisible(row, column);
    Click(grid, grid.GetCellRect(row, column).center());
}

void TypeCell(CGridCtrl& grid, int row, int column, std::string_view text) {
    ClickCell(grid, row, column);
    PressKey(grid, Qt::Key_F2);
    // Without an open edit, the text and the Return key would go to the grid itself.
    if (!grid.IsEditing()) return;
    Retype(grid, text);
    PressKey(grid, Qt::Key_Return);
}

ApplicationTest::~ApplicationTest() {
    EndRun();
}

bool ApplicationTest::Start(ScriptedDialogs::Script atLogin) {
    EndRun();
    // `InitInstance` shows the log-in dialog, so its script must be waiting by then.
    dialogs.Expect(std::move(atLogin));
    m_application = std::make_unique<CKorvintalApp>();
    if (!m_application->InitInstance()) {
        EndRun();
        return false;
    }
    Frame().showNormal();
    Frame().resize(kFrameSize);
    Show(Frame());
    return true;
}

void ApplicationTest::StartAsNewUser(std::string_view name, std::string_view password) {
    const bool started = Start([&](QDialog& login) {
        Register(login, dialogs, name, password);
        LogIn(login, name, password);
    });
    Require(started, "cannot register and log in");
}

void ApplicationTest::StartAndLogIn(std::string_view name, std::string_view password) {
    Require(Start([&](QDialog& login) { LogIn(login, name, password); }), "cannot log in");
}

bool ApplicationTest::Exit() {
    RunCommand("exitCommand");
    // A window that is still visible has refused to close; the run then goes on and the test can
    // keep working with it.
    if (Frame().isVisible()) return false;
    EndRun();
    return true;
}

void ApplicationTest::EndRun() {
    // The application goes first, while the store and model objects that `Close` drops still
    // exist.
    m_application.reset();
    installation.Close();
    Settle();
}

void ApplicationTest::Restart() {
    Require(Exit(), "the main window stayed open");
    StartAndLogIn();
}

QMainWindow& ApplicationTest::Frame() const {
    Require(MainWindow(), "the application is not running");
    return dynamic_cast<QMainWindow&>(*MainWindow());
}

QWidget& ApplicationTest::Page(PageIndex index) const {
    return *PageTabs()[index]->GetSafeWnd();
}

void ApplicationTest::ClickTab(PageIndex index) {
    auto& tabs = Find<TTabWnd>(Frame(), "tabWindow");
    // Probes at x = 10, 20, 30 and so on, 10 pixels below the top, until the hit test reports the
    // wanted tab. The index must belong to a tab, as nothing else ends the loop.
    QPoint at(10, 10);
    while (tabs.HitTest(at) != index) at.rx() += 10;
    Click(tabs, at);
}

QAction& ApplicationTest::Command(const char* name) const {
    auto* command = Frame().findChild<QAction*>(name);
    Require(command, "no such command");
    return *command;
}

void ApplicationTest::RunCommand(const char* name) {
    QAction& command = Command(name);
    for (QObject* holder : command.associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(holder);
        if (!menu) continue;
        menu->popup(Frame().mapToGlobal(QPoint()));
        menu->setActiveAction(&command);
        // Return chooses the highlighted command; for a disabled one, Escape only closes the menu
        // again.
        PressKey(*menu, command.isEnabled() ? Qt::Key_Return : Qt::Key_Escape);
        return;
    }
    Click(*Find<QToolBar>(Frame(), "toolBar").widgetForAction(&command));
}

void ApplicationTest::NewExperiment(std::string_view name) {
    RunCommand("newCommand");
    Type(Find(Frame(), "experimentNameEdit"), name);
}

void ApplicationTest::NewPlatform(std::string_view name) {
    ClickTab(kPlatformPage);
    dialogs.Expect([&](QDialog& dialog) {
        Type(Find(dialog, "nameEdit"), name);
        Click(Find(dialog, "okButton"));
    });
    Click(Find(Frame(), "newPlatformButton"));
}

void ApplicationTest::OpenExperiment(const std::filesystem::path& pointerFile) {
    choosers.AnswerFile(pointerFile);
    RunCommand("openCommand");
}

std::filesystem::path ApplicationTest::SaveNewExperiment(const std::string& fileName) {
    const std::filesystem::path pointerFile = g_strUserDir / fileName;
    choosers.AnswerFile(pointerFile);
    RunCommand("saveCommand");
    return pointerFile;
}

CGridCtrl& ApplicationTest::GroupGrid() const {
    return Find<CGridCtrl>(Frame(), "groupGrid");
}

// Column 1 holds the name and column 2 the count: row 1 with "对照组" and 4 fills cells (1, 1) and
// (1, 2).
void ApplicationTest::EnterGroup(int row, std::string_view name, int animalCount) {
    TypeCell(GroupGrid(), row, 1, name);
    TypeCell(GroupGrid(), row, 2, std::to_string(animalCount));
}
