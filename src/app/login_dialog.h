#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "store/user_info_table.h"

class CListBoxEx;
class QLineEdit;

/// Logs a user in, registers a new one, or removes one for good with all of that user's data.
/// It ends with OK only through a log-in.
class CLogUpDlg : public QDialog {
public:
    CLogUpDlg();

    /// Of the user who logged in.
    const std::string& GetUserName() const { return m_userName; }
    std::filesystem::path GetDatabasePath() const;

private:
    void CreateControls();
    void OnLogin();
    void OnRegister();
    void OnLogOff();
    /// The chosen user's name if the password is right; otherwise the user has been told.
    std::optional<std::string> Authenticate();
    /// Links are removed, never followed.
    static bool DeleteDirectoryTree(const std::filesystem::path& folder);

    CUserInfoTable m_table;
    /// In the order of the list's items.
    std::vector<UserAccount> m_accounts;
    std::string m_userName;
    CListBoxEx* m_list;
    QLineEdit* m_password;
};
