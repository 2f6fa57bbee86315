#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "store/table.h"

struct UserAccount {
    static constexpr std::size_t kMaxNameBytes = 24;

    std::string name;
    std::string credential;  ///< a salted one-way hash of the password
};

/// "Korvintal.mdb" in the application folder: it holds the accounts, and each user's database is
/// made from it.
std::filesystem::path TemplateDatabasePath();

/// A base class, so that the connection exists before the table that works on it.
struct OwnDatabase {
    CDataBase database;
};

/// The accounts, on a connection of their own. Every failure shows the error's description.
class CUserInfoTable : OwnDatabase, CTable {
public:
    explicit CUserInfoTable(const std::filesystem::path& path = TemplateDatabasePath());

    std::vector<UserAccount> GetUsers();

    /// An Argon2id hash with a new salt; empty, which `AddUser` refuses, when memory is short.
    static std::string MakeCredential(const std::string& password);
    bool AddUser(const std::string& name, const std::string& credential);

    /// When the password fits one that an earlier version stored as plain text, that is replaced
    /// by a credential.
    bool CheckPassword(const UserAccount& account, const std::string& password);

    /// False, without a message, when there is no such account.
    bool DeleteUser(const std::string& name);
    bool DeleteAllUsers();
};
