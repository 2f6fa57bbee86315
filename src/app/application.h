#pragma once

#include <memory>
#include <optional>

#include "base/instance_lock.h"

class CMainFrame;

/// One run of the program, from the log-in to the release of the user's data. It needs a
/// `QApplication`, whose event loop runs between `InitInstance` and `ExitInstance`.
class CKorvintalApp {
public:
    /// Of the runs on one application folder, which holds everybody's data, only one at a time
    /// gets as far as the log-in.
    CKorvintalApp();
    /// Runs `ExitInstance`.
    ~CKorvintalApp();

    /// True once the main window is shown; false for a second copy and a cancelled log-in.
    bool InitInstance();

    static void OnAppAbout();

private:
    void ExitInstance();
    static bool LogIn();
    static void CheckRecoveryFile();

    std::optional<InstanceLock> m_lock;
    std::unique_ptr<CMainFrame> m_frame;
};
