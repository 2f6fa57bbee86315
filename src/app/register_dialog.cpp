/*
 * Builds the registration form and checks the entries when the user confirms. `accept` runs
 * `OnConfirm`, which asks `FindRefusal` for the first broken rule; a refusal is shown as a warning
 * and the dialog stays open, otherwise the base class ends it. Names are compared only with the
 * list from `SetExistingAccounts`, so it must be handed over before the user confirms.
 */
#include "app/register_dialog.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>

#include "base/encoding.h"
#include "base/notices.h"
#include "base/text.h"
#include "window/convert.h"

namespace {

/// The name becomes that of a folder and a file.
bool HasOnlyNameCharacters(const QString& name) {
    // Code points are tested, not UTF-16 units, so a rare Han character stored as a surrogate pair
    // counts as one. Other letters beyond ASCII, such as "é", are refused.
    return std::ranges::all_of(name.toUcs4(), [](char32_t c) {
        if (c >= 0x80) return QChar::script(c) == QChar::Script_Han;
        return QChar::isLetterOrNumber(c) || c == '_' || c == '-';
    });
}

}  // namespace

CUserRegDlg::CUserRegDlg(QWidget* parent) : FormDialog("注册", "login", parent) {
    auto* welcome = new QLabel(
        "欢迎使用本系统!首次使用前请先注册。\n用户名和密码由数字或字母组成,两者不能相同。");
    welcome->setObjectName("welcomeLabel");
    Form().addRow(welcome);
    m_name = AddEdit("用户名", "userNameEdit");
    m_password = AddEdit("密码", "newPasswordEdit");
    m_confirmation = AddEdit("确认密码", "confirmationEdit");
    m_password->setEchoMode(QLineEdit::Password);
    m_confirmation->setEchoMode(QLineEdit::Password);
}

QLineEdit* CUserRegDlg::AddEdit(const QString& label, const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    Form().addRow(label, edit);
    return edit;
}

void CUserRegDlg::SetExistingAccounts(std::vector<UserAccount> accounts) {
    m_accounts = std::move(accounts);
}

std::string CUserRegDlg::GetUserName() const {
    return ToStdString(m_name->text());
}

std::string CUserRegDlg::GetPassword() const {
    return ToStdString(m_password->text());
}

void CUserRegDlg::OnConfirm() {
    if (const char* refusal = FindRefusal()) return ShowWarning(refusal, "提示");
    // The base version is named because a plain `accept()` would lead back here without end.
    FormDialog::accept();
}

const char* CUserRegDlg::FindRefusal() const {
    const std::string name = GetUserName();
    const auto hasName = [&](const UserAccount& other) {
        return EqualsIgnoringCase(other.name, name);
    };
    if (name.empty()) return "用户名不能为空";
    if (std::ranges::any_of(m_accounts, hasName)) return "该用户名已被注册";
    if (GetPassword() == name) return "用户名与密码内容不能相同";
    if (m_confirmation->text() != m_password->text()) return "两次输入的密码不一致";
    if (!HasOnlyNameCharacters(m_name->text()))
        return "用户名只能包含字母、数字、汉字、\"_\"和\"-\"";
    // A letter counts 1 and a common Han character 2, so "张a" has length 3.
    if (ByteLength(name) > UserAccount::kMaxNameBytes) {
        return "用户名过长,最多24个字节(一个汉字占2个字节)";
    }
    if (GetPassword().empty()) return "密码不能为空";
    return nullptr;
}
