/*
 * Checks start-up and the main window: the single-instance lock, page switching, the status bar,
 * the clipboard commands and the tool dialogs. The tests use ApplicationTest as it is and start
 * the application themselves, as some of them examine the start itself.
 */
#include <sys/stat.h>

#include <cstdlib>

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <gmock/gmock.h>

#include "support/app/application_test.h"
#include "support/temp_folder.h"
#include "support/ui/input.h"

namespace {

using testing::ElementsAre;

using MainFrame = ApplicationTest;

TEST_F(MainFrame, OnlyOneCopyRunsAtATime) {
    // Cancelling the login ends this start without a window. It must also release the lock, or the
    // start after it would be refused.
    EXPECT_FALSE(Start([](QDialog& login) { PressKey(login, Qt::Key_Escape); }));
    EXPECT_EQ(MainWindow(), nullptr);
    StartAsNewUser();
    EXPECT_FALSE(CKorvintalApp().InitInstance());
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("本程序的另外一个实例正在运行..."));
    // The refused copy must not tear down the globals of the running one.
    EXPECT_NE(g_pDataBase, nullptr);
}

TEST_F(MainFrame, ACopyGivenAnotherTemporaryFolderIsStoppedToo) {
    StartAsNewUser();
    const TempFolder elsewhere;
    // The value is copied into a string, because the pointer from getenv may no longer be valid
    // once setenv has run.
    const std::optional<std::string> former =
        getenv("TMPDIR") ? std::optional<std::string>(getenv("TMPDIR")) : std::nullopt;
    setenv("TMPDIR", elsewhere.Path().c_str(), 1);
    const bool started = CKorvintalApp().InitInstance();
    // Restored ahead of the checks, so that a failed assertion cannot leave the variable changed
    // for later tests.
    former ? setenv("TMPDIR", former->c_str(), 1) : unsetenv("TMPDIR");

    EXPECT_FALSE(started);
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("本程序的另外一个实例正在运行..."));
    struct stat lock {};
    // The lock lies in the installation folder, which is why another TMPDIR does not get round it.
    // Mode 0600 limits it to its owner.
    ASSERT_EQ(stat((installation.folder / "Dravenlock SoftWare").c_str(), &lock), 0);
    EXPECT_EQ(lock.st_mode & ALLPERMS, 0600u);
}

TEST_F(MainFrame, TabClicksAreRelayedOncePerChangeAndMenuChoicesNever) {
    StartAsNewUser();
    std::vector<int> relayed;
    for (const PageIndex index : {kPlatformPage, kAcquisitionPage}) {
        // A window has one handler for each message, so the page's own must make room.
        QWidget& page = Page(index);
        using Handler = detail::MessageHandler<WM_TAB_CHANGED>;
        // Iterates over a copy of the list, since deleting a child changes the page's own. For
        // other children the cast gives null, and deleting null does nothing.
        for (QObject* child : QObjectList(page.children())) delete dynamic_cast<Handler*>(child);
        OnMessage<WM_TAB_CHANGED>(&page, [&](const auto& tab) { relayed.push_back(tab.index); });
    }
    RunCommand("dataPageCommand");
    EXPECT_TRUE(Page(kDataPage).isVisible());
    EXPECT_FALSE(Page(kDataPage).isEnabled());
    // Choosing the current page again must leave its entry checked, where a plain checkable action
    // would switch off.
    RunCommand("dataPageCommand");
    EXPECT_TRUE(Command("dataPageCommand").isChecked());

    ClickTab(kPlatformPage);
    ClickTab(kPlatformPage);
    // One change reaches the handlers of both pages, hence two entries. The second click on the
    // same tab and the menu choices add nothing.
    EXPECT_THAT(relayed, ElementsAre(kPlatformPage, kPlatformPage));
    EXPECT_TRUE(Command("platformPageCommand").isChecked());
    EXPECT_FALSE(Command("dataPageCommand").isChecked());
}

TEST_F(MainFrame, TheStatusBarShowsUserTimeAndProgress) {
    StartAsNewUser();
    EXPECT_EQ(Find<QLabel>(Frame(), "userPane").text(), kUserName);
    Advance(2000);
    // The test clock starts at 09:05:03 and has moved on by 2000 ms.
    EXPECT_EQ(Find<QLabel>(Frame(), "clockPane").text(), "09:05:05");

    auto& bar = Find<QProgressBar>(*Frame().statusBar(), "progressBar");
    SendMessage(MainWindow(), WM_SET_PROGRESS{50});
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.value(), 50);
    SendMessage(MainWindow(), WM_SET_PROGRESS{0});
    EXPECT_FALSE(bar.isVisible());
}

TEST_F(MainFrame, ClipboardButtonsActOnTheFocusedControl) {
    StartAsNewUser();
    NewExperiment("A");
    auto& name = Find<QLineEdit>(Frame(), "experimentNameEdit");
    name.selectAll();
    RunCommand("copyCommand");
    // The click moves the focus to the grid, so paste and cut act there: group A appears and goes
    // again, while the name box keeps its "A".
    ClickCell(GroupGrid(), 1, 1);
    RunCommand("pasteCommand");
    EXPECT_NE(g_pAnimalGroups->FindGroup("A"), nullptr);
    RunCommand("cutCommand");
    EXPECT_EQ(g_pAnimalGroups->FindGroup("A"), nullptr);
    EXPECT_EQ(name.text(), "A");
}

TEST_F(MainFrame, MenusOpenTheToolsAndTheAboutBox) {
    StartAsNewUser();
    for (const auto& [command, title] : {std::pair{"calculatorCommand", "计算器"},
                                         {"stopwatchCommand", "秒表"},
                                         {"aboutCommand", "关于 Korvintal"}}) {
        // Set up before the command, which does not return until the dialog is closed. The
        // init-capture gives the handler its own copy, as C++17 does not let a lambda capture a
        // structured binding directly.
        dialogs.Expect([expected = title](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle().trimmed(), expected);
            dialog.close();
        });
        RunCommand(command);
    }
}

}  // namespace
