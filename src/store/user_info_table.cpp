/*
 * Keeps the log-in accounts and checks passwords against them with libsodium. A new password
 * passes through MakeCredential before AddUser stores it, and CheckPassword takes an account as
 * GetUsers returned it.
 */
#include "store/user_info_table.h"

#include <sodium.h>

#include "base/encoding.h"
#include "base/notices.h"
#include "base/paths.h"

namespace {

Cells KeyOf(const std::string& name) {
    return {{"UserName", name}};
}

}  // namespace

std::filesystem::path TemplateDatabasePath() {
    return ApplicationFolder() / "Korvintal.mdb";
}

CUserInfoTable::CUserInfoTable(const std::filesystem::path& path)
    : OwnDatabase{CDataBase(path)}, CTable(database, "UserInfo", std::string(kErrorDescription)) {}

std::vector<UserAccount> CUserInfoTable::GetUsers() {
    std::vector<UserAccount> accounts;
    ReadRows(kErrorDescription, "*", {}, [&](const Row& row) {
        // A row without a name could not be addressed by KeyOf, so it is left out.
        if (row.IsNull("UserName")) return;
        accounts.push_back({CutToByteLength(row.GetBytes("UserName"), UserAccount::kMaxNameBytes),
                            row.GetBytes("Password")});
    });
    return accounts;
}

std::string CUserInfoTable::MakeCredential(const std::string& password) {
    char credential[crypto_pwhash_STRBYTES];
    // sodium_init gives 1 when the library is already initialised, so only a negative result is a
    // failure. The string made holds the salt and the cost settings too, so verifying needs no
    // other column.
    const bool made =
        sodium_init() >= 0 && crypto_pwhash_str_alg(credential, password.data(), password.size(),
                                                    crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                    crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                                    crypto_pwhash_ALG_ARGON2ID13) == 0;
    return made ? credential : "";
}

bool CUserInfoTable::AddUser(const std::string& name, const std::string& credential) {
    if (credential.empty()) {
        ShowWarning("内存不足,无法保存密码");
        return false;
    }
    return InsertRow(kErrorDescription, {{"UserName", name}, {"Password", credential}}).has_value();
}

bool CUserInfoTable::CheckPassword(const UserAccount& account, const std::string& password) {
    if (sodium_init() < 0) return false;
    const std::string& stored = account.credential;
    // The prefix tells a hash from plain text. A stored hash is never compared as text, so typing
    // the hash itself does not log in.
    if (stored.starts_with(crypto_pwhash_argon2id_STRPREFIX)) {
        return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
    }
    if (stored != password) return false;
    const std::string credential = MakeCredential(password);
    // The password has already matched, so a failed hash or update does not refuse the user; the
    // plain text stays and the next log-in tries again.
    if (!credential.empty()) {
        UpdateRow(kErrorDescription, KeyOf(account.name), {{"Password", credential}});
    }
    return true;
}

bool CUserInfoTable::DeleteUser(const std::string& name) {
    // The row is looked up first, so that deleting an unknown name counts as false.
    return HasRow(kErrorDescription, KeyOf(name)) && DeleteRows(kErrorDescription, KeyOf(name));
}

bool CUserInfoTable::DeleteAllUsers() {
    return DeleteRows(kErrorDescription, {});
}
