#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "model/animal_groups.h"
#include "model/experiment_flags.h"
#include "store/experiment_file.h"
#include "store/experiment_table.h"
#include "store/platform_manager.h"
#include "store/track_manager.h"
#include "support/temp_folder.h"

/// The application folder while it lives: a temporary one with the template and no user. When it
/// goes, so does every process-wide object and flag of the store and the model.
class TestInstallation {
public:
    /// The user that tests usually work as.
    static constexpr char kUserName[] = "tester";
    static constexpr char kPassword[] = "secret1";

    TestInstallation();
    ~TestInstallation();

    /// Drops those objects and resets the flags, as the end of the process does.
    void Close();

    /// That of `kUserName`.
    std::filesystem::path DatabasePath() const;

    /// SQL on the user's file through a connection of its own. `Query` gives the first row's one
    /// column, as text or bytes; "NULL" for NULL or no row.
    void Execute(const std::string& script) const;
    std::string Query(const std::string& select) const;
    int CountRows(const std::string& table) const;

    /// Makes every insert, update and delete in a table fail, also after a restart, or work again.
    void FailWrites(const std::string& table) const;
    void AllowWrites(const std::string& table) const;

    TempFolder folder;
    /// For a test whose detectors or camera must go at `Close`; what it uses must outlive this.
    std::function<void()> releaseDevices;
};

/// An installation with one user, who is logged in as after start-up; there is no experiment yet.
/// Declare it before the pages that use it, and destroy those before a restart.
class TestStore : public TestInstallation {
public:
    TestStore();

    /// Logs the user in after a `Close`.
    void Open();
    void Restart();

    /// What the New and the Open command do to the store and the flags. `NewExperiment` gives
    /// the id.
    int NewExperiment();
    bool OpenExperiment(int id);
    /// Restarts and opens the experiment that was current.
    bool Reopen();
};
