#pragma once

#include <string>
#include <vector>

#include "controls/form_dialog.h"
#include "store/user_info_table.h"

class QLineEdit;

/// Asks for a new user's name and password; it ends with OK only when both can be used.
class CUserRegDlg : public FormDialog {
public:
    explicit CUserRegDlg(QWidget* parent);

    void SetExistingAccounts(std::vector<UserAccount> accounts);
    std::string GetUserName() const;
    std::string GetPassword() const;

    void accept() override { OnConfirm(); }

private:
    void OnConfirm();
    /// Null when the entries are good.
    const char* FindRefusal() const;
    QLineEdit* AddEdit(const QString& label, const char* name);

    QLineEdit* m_name;
    QLineEdit* m_password;
    QLineEdit* m_confirmation;
    std::vector<UserAccount> m_accounts;
};
