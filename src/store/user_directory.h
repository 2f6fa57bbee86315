#pragma once

#include <filesystem>
#include <string>

/// Where a user's files live. The caller has checked that the name can be that of one folder.
class CUserDirectory {
public:
    explicit CUserDirectory(std::string userName) : m_userName(std::move(userName)) {}

    std::filesystem::path GetDirectory() const;
    std::filesystem::path GetDatabasePath() const;

    /// Makes whatever is missing of the folder, its "Video" folder, the user's database and
    /// "temp.mdb". The databases are copies of the template without its accounts.
    /// After false the user has been told.
    bool CreateUserFiles() const;

private:
    std::string m_userName;
};
