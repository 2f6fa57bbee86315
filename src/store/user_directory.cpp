/*
 * Lays out a user's folder and fills it with databases made from the template. For the name "lab1"
 * the main one is Database/lab1/lab1.mdb under the application folder. Files that exist already
 * are kept, so a second call only adds what is missing.
 */
#include "store/user_directory.h"

#include "base/files.h"
#include "base/notices.h"
#include "base/paths.h"
#include "store/user_info_table.h"

namespace fs = std::filesystem;

namespace {

bool ReportNotCreated(const fs::path& path) {
    ShowWarning("无法创建用户文件:" + path.string());
    return false;
}

/// The copy gets its name last, so that no file of that name is ever partial or holds accounts.
bool CopyTemplateUnlessPresent(const fs::path& target) {
    std::error_code error;
    if (fs::exists(target, error)) return true;
    // When the check itself fails, the target may exist, so nothing is written.
    if (error) return ReportNotCreated(target);

    const fs::path draft = target.string() + ".new";
    const auto bytes = ReadWholeFile(TemplateDatabasePath());
    if (!bytes || !WriteWholeFile(draft, *bytes)) return ReportNotCreated(target);
    // The temporary table closes its connection at the end of this statement, before the draft is
    // renamed or removed.
    const bool emptied = CUserInfoTable(draft).DeleteAllUsers();
    if (emptied) fs::rename(draft, target, error);
    if (emptied && !error) return true;
    fs::remove(draft, error);
    return ReportNotCreated(target);
}

}  // namespace

fs::path CUserDirectory::GetDirectory() const {
    return ApplicationFolder() / "Database" / m_userName;
}

fs::path CUserDirectory::GetDatabasePath() const {
    return GetDirectory() / (m_userName + ".mdb");
}

bool CUserDirectory::CreateUserFiles() const {
    std::error_code error;
    if (!fs::exists(TemplateDatabasePath(), error)) {
        ShowMessage("Korvintal.mdb不存在!");
        return false;
    }
    const fs::path videoFolder = GetDirectory() / "Video";
    if (!CreateDirectoryPath(videoFolder)) return ReportNotCreated(videoFolder);
    // The first failure stops the chain, so the user sees one message.
    return CopyTemplateUnlessPresent(GetDatabasePath()) &&
           CopyTemplateUnlessPresent(GetDirectory() / "temp.mdb");
}
