/*
 * Brings the program up and takes it down in a fixed order. Start-up takes the lock on the
 * application folder, creates the shared drawing resources, logs the user in, creates the camera
 * and only then shows the main window. The way down begins with the window, and the destructor
 * runs it even when the log-in was cancelled.
 */
#include "app/application.h"

#include "app/about_dialog.h"
#include "app/login_dialog.h"
#include "app/main_frame.h"
#include "app/product.h"
#include "base/notices.h"
#include "base/paths.h"
#include "imports/gavrolex/detectors.h"
#include "store/experiment_file.h"
#include "store/user_store.h"
#include "video/camera_capture.h"
#include "window/look.h"

namespace {

/// Beside everybody's data, whatever temporary folder a copy is given.
constexpr char kLockName[] = "Dravenlock SoftWare";
constexpr int kCameraWidth = 640;
constexpr int kCameraHeight = 480;

}  // namespace

CKorvintalApp::CKorvintalApp() = default;

CKorvintalApp::~CKorvintalApp() {
    ExitInstance();
}

bool CKorvintalApp::InitInstance() {
    // The lock comes before everything else, so a second copy leaves without having created or
    // opened anything that it would need to release.
    if (m_lock.emplace(ApplicationFolder() / kLockName).IsHeldElsewhere()) {
        ShowMessage("本程序的另外一个实例正在运行...");
        return false;
    }
    CreateSharedGdiResources();
    if (!LogIn()) return false;
    g_pCamera = std::make_unique<CCameraCapture>(kCameraWidth, kCameraHeight);
    CheckRecoveryFile();

    m_frame = std::make_unique<CMainFrame>();
    m_frame->setWindowTitle(QString("Tarquilo (Force Swimming Test) ") + kDescriptiveName);
    m_frame->showMaximized();
    return true;
}

bool CKorvintalApp::LogIn() {
    CLogUpDlg dialog;
    if (dialog.exec() != QDialog::Accepted) return false;
    OpenUserStore(dialog.GetUserName(), dialog.GetDatabasePath());
    return true;
}

void CKorvintalApp::CheckRecoveryFile() {
    std::error_code error;
    // With an error code, a path that cannot be examined counts as absent instead of throwing, and
    // start-up goes on.
    if (!std::filesystem::exists(CExperimentFile::GetTempPath(), error)) return;
    ShowMessage(
        "提示:上次试验由于未知原因未正确保存,临时文件temp.korvintal中保存了该试验信息,"
        "您可以加载它以继续上次未完成的试验");
}

void CKorvintalApp::ExitInstance() {
    // Without a lock of its own, this run either did not start or was a second copy, and it has
    // nothing to release.
    if (!m_lock || m_lock->IsHeldElsewhere()) return;
    // The pages use everything else until they are gone.
    m_frame.reset();
    DeleteSharedGdiResources();
    // The detectors and the camera are released inside the callback, so their moment is set by
    // CloseUserStore.
    CloseUserStore([] {
        g_pPreviewDetector.reset();
        g_pTestDetector.reset();
        g_pCamera.reset();
    });
}

void CKorvintalApp::OnAppAbout() {
    CAboutDlg(MainWindow()).exec();
}
