/*
 * Sets up a temporary installation and the process-wide store objects that the program normally
 * creates at start-up and log-in. `TestInstallation` provides the folder, the teardown and direct
 * SQL on the user's file; `TestStore` adds a user and opens the store. `Close` must come between
 * two calls of `Open`, and `Restart` does both. Creating or opening an experiment needs an open
 * store, as it goes through `g_pExperimentTable`.
 */
#include "support/store/test_store.h"

#include <stdexcept>

#include <sodium.h>

#include "base/paths.h"
#include "store/user_directory.h"
#include "store/user_info_table.h"
#include "store/user_store.h"

namespace {

// Shared by `FailWrites` and `AllowWrites`, so that the trigger names they build agree.
constexpr const char* kWrites[] = {"INSERT", "UPDATE", "DELETE"};

/// As cheap as the hash allows, since nearly every test makes one.
std::string QuickCredential(std::string_view password) {
    char credential[crypto_pwhash_STRBYTES];
    if (sodium_init() < 0 ||
        crypto_pwhash_str(credential, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0) {
        throw std::runtime_error("cannot hash the password");
    }
    return credential;
}

}  // namespace

TestInstallation::TestInstallation() {
    SetApplicationFolder(folder.Path());
    std::filesystem::copy_file(KORVINTAL_TEMPLATE, TemplateDatabasePath());
}

TestInstallation::~TestInstallation() {
    // Closes the store while its folder still exists; the member `folder` is destroyed only after
    // this body.
    Close();
    SetApplicationFolder({});
}

void TestInstallation::Close() {
    CloseUserStore(releaseDevices);
    g_pPlatform.reset();
    g_pExperiment.reset();
    ClearPlatformChanges();
    g_nExperimentMode = ExperimentMode::None;
    g_nExperimentDirty = 0;
    g_bExperimentBegun = g_bTestRunning = false;
    g_strUserName.clear();
    g_strUserDir.clear();
}

TestStore::TestStore() {
    // If this throws, the base class is already complete, so its destructor still closes and
    // resets everything it set up.
    if (!CUserDirectory(kUserName).CreateUserFiles() ||
        !CUserInfoTable().AddUser(kUserName, QuickCredential(kPassword))) {
        throw std::runtime_error("cannot create the user");
    }
    Open();
}

std::filesystem::path TestInstallation::DatabasePath() const {
    return CUserDirectory(kUserName).GetDatabasePath();
}

void TestStore::Open() {
    OpenUserStore(kUserName, DatabasePath());
}

void TestStore::Restart() {
    Close();
    Open();
}

int TestStore::NewExperiment() {
    g_pExperiment = g_pExperimentTable->CreateExperiment();
    if (!g_pExperiment) throw std::runtime_error("cannot create the experiment");
    g_nExperimentMode = ExperimentMode::New;
    g_pAnimalGroups = std::make_unique<CAnimalGroupModel>();
    g_pExperimentFile = std::make_unique<CExperimentFile>();
    g_pExperimentFile->WriteTemp();
    return g_pExperiment->GetId();
}

bool TestStore::OpenExperiment(int id) {
    // A failed opening leaves no current experiment, even if there was one before, while the mode
    // keeps its old value.
    g_pExperiment = g_pExperimentTable->OpenExperiment(id);
    if (!g_pExperiment) return false;
    g_nExperimentMode = ExperimentMode::Opened;
    if (!g_pAnimalGroups) g_pAnimalGroups = std::make_unique<CAnimalGroupModel>();
    g_pExperimentFile = std::make_unique<CExperimentFile>(CExperimentFile::GetTempPath());
    g_pExperimentFile->Open();
    return true;
}

bool TestStore::Reopen() {
    // Read first, because `Restart` drops `g_pExperiment`. An experiment must be current.
    const int id = g_pExperiment->GetId();
    Restart();
    return OpenExperiment(id);
}

void TestInstallation::Execute(const std::string& script) const {
    Connection(DatabasePath()).Execute(script);
}

std::string TestInstallation::Query(const std::string& select) const {
    std::string result;
    // As a subquery, the select yields exactly one row, with NULL when it finds nothing: "SELECT
    // (SELECT count(*) FROM T) AS Result". It must therefore have a single column.
    Connection(DatabasePath()).Query("SELECT (" + select + ") AS Result", {}, [&](const Row& row) {
        result = row.GetBytes("Result", "NULL");
    });
    return result;
}

int TestInstallation::CountRows(const std::string& table) const {
    return std::stoi(Query("SELECT count(*) FROM " + table));
}

void TestInstallation::FailWrites(const std::string& table) const {
    // One transaction, so that the table gets all three triggers or none. They are stored in the
    // database file and thus affect other connections too. A second call before `AllowWrites`
    // fails, because the names are taken.
    std::string script = "BEGIN;";
    for (const char* write : kWrites) {
        script += "CREATE TRIGGER Fail" + table + write + " BEFORE " + write + " ON " + table +
                  " BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    }
    Execute(script + "COMMIT");
}

void TestInstallation::AllowWrites(const std::string& table) const {
    std::string script = "BEGIN;";
    // The triggers must exist: dropping one that is not there is an error in SQLite.
    for (const char* write : kWrites) script += "DROP TRIGGER Fail" + table + write + ';';
    Execute(script + "COMMIT");
}
