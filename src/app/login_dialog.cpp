#include "app/login_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

#include "app/list_box.h"
#include "app/register_dialog.h"
#include "base/notices.h"
#include "base/paths.h"
#include "controls/shaded_button.h"
#include "store/user_directory.h"
#include "window/convert.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kLargeDatabaseBytes = 500 * 1024 * 1024;
constexpr QSize kListSize(300, 154);
constexpr int kSpacing = 12;

/// An account that was not registered here may have a name that leads to other users' folders.
bool NamesOneFolder(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && ToFileName(name) == name;
}

}  // namespace

CLogUpDlg::CLogUpDlg()
    : m_accounts(m_table.GetUsers()), m_list(new CListBoxEx), m_password(new QLineEdit) {
    setWindowTitle("用户登录");
    setWindowIcon(LoadIcon("login"));
    CreateControls();
    for (const UserAccount& account : m_accounts) m_list->AddItem(account.name, "user");
    m_list->SetCurrentItem(0);
    m_password->setEnabled(!m_accounts.empty());
}

void CLogUpDlg::CreateControls() {
    m_list->setObjectName("userList");
    m_list->setFixedSize(kListSize);
    m_password->setObjectName("passwordEdit");
    m_password->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->setSpacing(kSpacing);
    form->addRow(m_list);
    form->addRow("密码", m_password);
    auto* buttons = new QHBoxLayout;
    form->addRow(buttons);
    const auto addButton = [&](const QString& text, const char* name, auto handler) {
        auto* button = new CShadedButton(text, name, this);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
        return button;
    };
    addButton("登录", "loginButton", &CLogUpDlg::OnLogin)->setDefault(true);
    addButton("注册", "registerButton", &CLogUpDlg::OnRegister);
    addButton("注销", "logOffButton", &CLogUpDlg::OnLogOff);
}

fs::path CLogUpDlg::GetDatabasePath() const {
    return CUserDirectory(m_userName).GetDatabasePath();
}

std::optional<std::string> CLogUpDlg::Authenticate() {
    const int index = m_list->GetCurrentItem();
    const std::string password = ToStdString(m_password->text());
    if (index < 0) {
        ShowInformation("请选择用户名", "提示");
    } else if (password.empty()) {
        ShowWarning("密码为空", "提示");
    } else if (!m_table.CheckPassword(m_accounts[index], password)) {
        ShowWarning("用户名与密码不一致", "提示");
    } else {
        return m_list->GetItemText(index);
    }
    return std::nullopt;
}

void CLogUpDlg::OnLogin() {
    const auto name = Authenticate();
    if (!name) return;
    m_userName = *name;
    std::error_code error;
    if (fs::file_size(GetDatabasePath(), error) > kLargeDatabaseBytes && !error) {
        ShowInformation("该用户数据库过大,为了提高效率,建议新建一个新的用户名继续实验", "登录");
    }
    accept();
}

void CLogUpDlg::OnRegister() {
    CUserRegDlg dialog(this);
    dialog.SetExistingAccounts(m_accounts);
    if (!dialog.DoModal()) return;

    const UserAccount account{dialog.GetUserName(),
                              CUserInfoTable::MakeCredential(dialog.GetPassword())};
    // The files come first, so that no account is ever without its database.
    if (!CUserDirectory(account.name).CreateUserFiles()) return;
    if (!m_table.AddUser(account.name, account.credential)) return;
    m_accounts.push_back(account);
    m_list->AddItem(account.name, "user");
    m_list->SetCurrentItem(0);
    m_password->setEnabled(true);
    m_password->setFocus();
}

void CLogUpDlg::OnLogOff() {
    const int index = m_list->GetCurrentItem();
    const auto name = Authenticate();
    if (!name) return;
    const fs::path folder = CUserDirectory(*name).GetDirectory();
    const std::string question =
        "注销用户,目录" + folder.string() + "将被删除,请提前做好备份工作,确认是否立即删除?";
    if (!AskYesNo(question, "注销用户") || !m_table.DeleteUser(*name)) return;

    const bool deleted = NamesOneFolder(*name) && DeleteDirectoryTree(folder);
    m_accounts.erase(m_accounts.begin() + index);
    m_list->DeleteItem(index);
    m_password->clear();
    m_password->setEnabled(!m_accounts.empty());
    if (deleted) {
        ShowInformation("用户名:" + *name + " 注销成功", "注销用户");
    } else {
        ShowWarning("用户名:" + *name + " 已注销,但未能删除目录" + folder.string(), "注销用户");
    }
}

bool CLogUpDlg::DeleteDirectoryTree(const fs::path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    return !error;
}
