#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "base/instance_lock.h"

class CMainFrame;

/// One run of the program, from the log-in to the release of the user's data. It needs a
/// `QApplication`, whose event loop runs between `InitInstance` and `ExitInstance`.
class CKorvintalApp {
public:
    /// Of the runs that share `lockFolder`, only one at a time gets as far as the log-in.
    explicit CKorvintalApp(std::filesystem::path lockFolder);
    /// Runs `ExitInstance`.
    ~CKorvintalApp();

    /// True once the main window is shown; false for a second copy and a cancelled log-in.
    bool InitInstance();

    static void OnAppAbout();

private:
    void ExitInstance();
    static bool LogIn();
    static void CheckRecoveryFile();

    std::filesystem::path m_lockFolder;
    std::optional<InstanceLock> m_lock;
    std::unique_ptr<CMainFrame> m_frame;
};
