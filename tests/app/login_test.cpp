/*
 * Works through the login dialog: signing in, registering and logging off, against an installation
 * made for each test. An account consists of a row in the user table and a folder with its own
 * database, and the tests check that both appear and disappear together. Press clicks a button and
 * returns the notices raised, which also clears them for the next check.
 */
#include <fstream>

#include <QLineEdit>
#include <gmock/gmock.h>

#include "app/list_box.h"
#include "app/login_dialog.h"
#include "base/files.h"
#include "base/paths.h"
#include "store/user_directory.h"
#include "support/app/application_test.h"
#include "support/ui/input.h"

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Login : public UiTest {
public:
    Login() { Show(dialog); }

    CListBoxEx& List() { return Find<CListBoxEx>(dialog, "userList"); }
    QLineEdit& Password() { return Find<QLineEdit>(dialog, "passwordEdit"); }
    std::vector<std::string> Press(const char* button) {
        Click(Find(dialog, button));
        return notices.TakeTexts();
    }

    // Declared before the dialog, so that the installation exists when the dialog is constructed
    // and outlives it.
    TestInstallation installation;
    CLogUpDlg dialog;
};

TEST_F(Login, ChecksTheChosenUsersPassword) {
    EXPECT_FALSE(Password().isEnabled());
    EXPECT_THAT(Press("loginButton"), ElementsAre("请选择用户名"));
    Register(dialog, dialogs, "ann", "one");
    Register(dialog, dialogs, "李四_2", "two");
    EXPECT_THAT(Press("loginButton"), ElementsAre("密码为空"));
    // "two" belongs to the second user while the first is selected, so it is refused. Moving the
    // selection down makes the same text valid without typing it again.
    Type(Password(), "two");
    EXPECT_THAT(Press("loginButton"), ElementsAre("用户名与密码不一致"));
    EXPECT_TRUE(dialog.isVisible());

    PressKey(List(), Qt::Key_Down);
    PressKey(Password(), Qt::Key_Return);
    EXPECT_THAT(notices.Take(), IsEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetDatabasePath(), installation.folder / "Database/李四_2/李四_2.mdb");
    // The accounts are kept in the shared table; the user's own database lists none.
    EXPECT_THAT(CUserInfoTable(dialog.GetDatabasePath()).GetUsers(), IsEmpty());
}

TEST_F(Login, RegistrationRefusesWhatCannotBeUsed) {
    Register(dialog, dialogs, "Ann", "one");
    // "aNN" differs from the registered "Ann" only in case and still counts as taken. Twelve
    // Chinese characters are accepted as a name further down, so the last entry is too long by one
    // letter.
    const struct {
        const char *name, *password, *confirmation, *refusal;
    } kCases[] = {
        {"aNN", "x", "x", "该用户名已被注册"},
        {"bob", "bob", "bob", "用户名与密码内容不能相同"},
        {"bob", "x", "y", "两次输入的密码不一致"},
        {"bob", "", "", "密码不能为空"},
        {"", "x", "x", "用户名不能为空"},
        {"..", "x", "x", "只能包含"},
        {"a/b", "x", "x", "只能包含"},
        {"一二三四五六七八九十百千x", "x", "x", "过长"},
    };
    // The handler is set up before the button is pressed, because the form runs inside that click.
    // It stays open through all the cases, so every field is retyped each time.
    dialogs.Expect([&](QDialog& form) {
        for (const auto& entry : kCases) {
            Retype(Find(form, "userNameEdit"), entry.name);
            Retype(Find(form, "newPasswordEdit"), entry.password);
            Retype(Find(form, "confirmationEdit"), entry.confirmation);
            Click(Find(form, "okButton"));
            EXPECT_THAT(notices.TakeTexts(), ElementsAre(HasSubstr(entry.refusal))) << entry.name;
        }
        Click(Find(form, "cancelButton"));
    });
    Press("registerButton");
    Register(dialog, dialogs, "一二三四五六七八九十百千", "x");
    EXPECT_EQ(CUserInfoTable().GetUsers().size(), 2u);
}

TEST_F(Login, NoAccountIsLeftWhenItsFilesCannotBeMade) {
    // A plain file takes the place of the folder that holds the users' folders. Creating ann's
    // files fails, and her row must not stay in the table.
    std::ofstream(installation.folder / "Database") << "in the way";
    Register(dialog, dialogs, "ann", "one");
    EXPECT_EQ(notices.Take().size(), 1u);
    EXPECT_EQ(List().count(), 0);
    EXPECT_THAT(CUserInfoTable().GetUsers(), IsEmpty());
}

TEST_F(Login, ADatabaseOver500MiBGetsAdvice) {
    Register(dialog, dialogs, "ann", "one");
    Type(Password(), "one");
    // 500 × 1024 × 1024 is 524,288,000 bytes. The loop value is both the bytes above that and the
    // number of notices expected: none at the limit, one just over it. Login succeeds either way.
    for (const std::size_t over : {0, 1}) {
        fs::resize_file(CUserDirectory("ann").GetDatabasePath(), 524'288'000 + over);
        Show(dialog);
        EXPECT_EQ(Press("loginButton").size(), over);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(Login, LogOffDeletesTheUsersFolderAndNothingBeyondIt) {
    Register(dialog, dialogs, "ann", "one");
    Register(dialog, dialogs, "bob", "two");
    const CUserDirectory ann("ann");
    const CUserDirectory bob("bob");
    // Ann's folder contains a link to bob's. Deleting it must remove the link itself and not
    // follow it into his files.
    fs::create_directory_symlink(bob.GetDirectory(), ann.GetDirectory() / "Video/link");

    EnterCredentials(dialog, "ann", "two");
    EXPECT_THAT(Press("logOffButton"), ElementsAre("用户名与密码不一致"));
    EnterCredentials(dialog, "ann", "one");
    notices.Answer({false});
    EXPECT_THAT(Press("logOffButton"), ElementsAre(HasSubstr(ann.GetDirectory())));
    EXPECT_TRUE(fs::exists(ann.GetDatabasePath()));

    // The confirmation question comes first, so the result is the last notice. The credentials are
    // still filled in from the declined attempt.
    EXPECT_EQ(Press("logOffButton").back(), "用户名:ann 注销成功");
    EXPECT_FALSE(fs::exists(ann.GetDirectory()));
    EXPECT_TRUE(fs::exists(bob.GetDatabasePath()));
    EXPECT_THAT(Press("loginButton"), ElementsAre("请选择用户名"));

    Click(List());
    Type(Password(), "two");
    EXPECT_EQ(Press("logOffButton").back(), "用户名:bob 注销成功");
    EXPECT_FALSE(Password().isEnabled());
    EXPECT_THAT(CUserInfoTable().GetUsers(), IsEmpty());
}

TEST_F(Login, AnAccountNamedLikeAPathDeletesNoFolder) {
    Register(dialog, dialogs, "ann", "one");
    // Added directly to the table, since the registration form refuses such a name. As a folder
    // name "." would mean the one that holds all users, ann included.
    CUserInfoTable().AddUser(".", CUserInfoTable::MakeCredential("two"));
    CLogUpDlg later;
    Show(later);
    EnterCredentials(later, ".", "two");
    Click(Find(later, "logOffButton"));
    EXPECT_TRUE(fs::exists(CUserDirectory("ann").GetDatabasePath()));
}

TEST_F(Login, ATemplateThatIsNotOursIsReportedAndNeverWritten) {
    const fs::path path = TemplateDatabasePath();
    const std::pair<const char*, const char*> cases[] = {
        {"是空的", ""},
        {"不是本程序的数据库", "CREATE TABLE Notes (Text TEXT)"},
    };
    for (const auto& [description, script] : cases) {
        WriteWholeFile(path, "");
        // Without a script the file stays at zero bytes. The temporary connection closes at the
        // end of the statement, before the bytes are read for comparison.
        if (*script) Connection(path).Execute(script);
        const auto before = ReadWholeFile(path);
        CLogUpDlg later;
        Show(later);
        const std::vector<std::string> texts = notices.TakeTexts();
        // Needed beside the next check, because Each also holds for an empty list.
        EXPECT_FALSE(texts.empty()) << description;
        EXPECT_THAT(texts, Each(AllOf(HasSubstr(description), HasSubstr(path.string()))));

        Register(later, dialogs, "ann", "one");
        EXPECT_FALSE(notices.Take().empty());
        EXPECT_EQ(Find<CListBoxEx>(later, "userList").count(), 0);
        EXPECT_FALSE(fs::exists(CUserDirectory("ann").GetDatabasePath()));
        EXPECT_TRUE(ReadWholeFile(path) == before) << description;
    }
}

}  // namespace
