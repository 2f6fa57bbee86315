/*
 * Opens the platform's video source and runs the live preview from it. OpenCamera and
 * OpenVideoFile both stop the old source, set the mode and hand over to StartPreview, which checks
 * the picture size and starts the timer. On each tick OnTimer grabs a frame, lets the preview
 * detector and the classifier work on it, and shows it. m_sourceMode, the frame counter and the
 * timer belong together: with mode None the timer must be stopped, because GrabFrame would turn to
 * the camera.
 */
#include <array>
#include <limits>

#include "base/notices.h"
#include "controls/page_tabs.h"
#include "imports/gavrolex/detectors.h"
#include "imports/reelkin/reelkin.h"
#include "model/change_register.h"
#include "model/experiment_flags.h"
#include "platform/parameter_pages.h"
#include "platform/platform_page.h"
#include "platform/threshold_pages.h"
#include "video/camera_capture.h"
#include "video/state_label.h"
#include "video/video_display_window.h"

namespace {

constexpr int kCameraFrameRate = 25;
constexpr int kCameraPeriodMs = 50;
constexpr std::size_t kMostTargets = 20;
constexpr char kOpenVideoTitle[] = "打开视频";

// Whole milliseconds with the remainder dropped: 25 frames per second give 40, and 30 give 33.
int PeriodMsOf(int frameRate) {
    return 1000 / frameRate;
}

// Before an algorithm is chosen any size fits, and StartPreview makes it the platform's size.
// Afterwards the size is fixed: a platform at 640 by 480 refuses a video of 720 by 576.
bool FitsPlatform(QSize size) {
    const bool hasAlgorithm = g_pPlatform->Arithmetic >= kUniformBackground;
    return !hasAlgorithm || size == QSize(g_pPlatform->VideoWidth, g_pPlatform->VideoHeight);
}

}  // namespace

void CExprPlatform::OnVideoSourceChosen(const WM_VIDEO_SOURCE_CHOSEN& message) {
    // The test would be cut short, or go on with the picture of another camera.
    if (g_bTestRunning) {
        ShowWarning("正在采集分析实验数据,此时不能更换视频源", "视频源");
        return;
    }
    PageOf<CVideoSourceDlg>(m_items.videoSource).ShowSource(message.type, message.camera);
    // Stored before the source is opened, so the choice stays with the platform even if opening
    // fails.
    g_pPlatform->VideoSourceType = message.type;
    g_nPlatformDirty |= PLATFORM_DIRTY_VIDEO_SOURCE;
    if (message.type == kCameraSource) {
        OpenCamera(message.camera);
    } else {
        g_pPlatform->VideoFilePath = message.path;
        OpenVideoFile(message.path);
    }
}

void CExprPlatform::OpenCamera(int number) {
    StopVideoSource();
    if (!g_pCamera->Open(number)) {
        ShowWarning("打开摄像机失败", "打开摄像机");
        return;
    }
    // Set before StartPreview, which may refuse the size and call StopVideoSource; that stops the
    // camera just when the mode says Camera.
    m_sourceMode = SourceMode::Camera;
    StartPreview({g_pCamera->GetWidth(), g_pCamera->GetHeight()}, kCameraFrameRate,
                 kCameraPeriodMs);
}

void CExprPlatform::OpenVideoFile(const std::string& path) {
    StopVideoSource();
    // Held locally until capture has started, so a failure destroys the reader and leaves m_reader
    // null with mode None.
    auto reader = std::make_unique<CReelkin>(path);
    if (!reader->StratCapture()) {
        ShowWarning("打开视频失败", kOpenVideoTitle);
        return;
    }
    m_reader = std::move(reader);
    m_sourceMode = SourceMode::File;
    const int frameRate = m_reader->GetFrameRate();
    StartPreview({m_reader->GetVideoWidth(), m_reader->GetVideoHeight()}, frameRate,
                 PeriodMsOf(frameRate));
}

void CExprPlatform::StartPreview(QSize size, int frameRate, int periodMs) {
    if (!FitsPlatform(size)) {
        StopVideoSource();
        ShowWarning("该视频与平台视频源分辨率不一致", kOpenVideoTitle);
        return;
    }
    m_videoSize = size;
    g_pPlatform->VideoWidth = size.width();
    g_pPlatform->VideoHeight = size.height();
    // Must follow the two lines that store the size, so that the detectors are configured with the
    // platform's new dimensions.
    ConfigureDetectors();
    m_video->SetVideoSize(size.width(), size.height());

    m_frameRate = frameRate;
    m_classifier.SetFrameRate(frameRate);
    RestartDetection();
    m_statesPage->ClearCharts();
    m_timer.Start(periodMs);
}

// The counter, the classifier's history and the detector's previous frame are reset together,
// since a leftover from before the jump would be compared with an unrelated picture. The test
// detector is left alone.
void CExprPlatform::RestartDetection() {
    m_frameCounter = 0;
    m_classifier.Reset();
    g_pPreviewDetector->ForgetPreviousFrame();
}

// May be called when nothing is open, and each opener calls it first. The timer stops before the
// reader goes, so no tick meets a null reader.
void CExprPlatform::StopVideoSource() {
    m_timer.Stop();
    m_reader.reset();
    if (m_sourceMode == SourceMode::Camera && g_pCamera) g_pCamera->Stop();
    m_sourceMode = SourceMode::None;
    m_video->Blank();
}

void CExprPlatform::OnTabChanged(const WM_TAB_CHANGED& message) {
    SetPreviewOn(message.index == kPlatformPage);
}

// A page chosen from the menu is not announced by a message.
void CExprPlatform::showEvent(QShowEvent*) {
    SetPreviewOn(true);
}

void CExprPlatform::hideEvent(QHideEvent*) {
    SetPreviewOn(false);
}

void CExprPlatform::SetPreviewOn(bool on) {
    m_previewOn = on;
    // A camera keeps ticking while the page is hidden. With no source there is no timer to
    // control, and m_frameRate may still be 0, which PeriodMsOf must not divide by.
    if (m_sourceMode != SourceMode::File) return;
    if (m_previewOn) {
        m_timer.Start(PeriodMsOf(m_frameRate));
    } else {
        m_timer.Stop();
    }
}

// Must not be called with mode None, which would fall through to the camera. Null means that there
// is no frame at present.
std::uint8_t* CExprPlatform::GrabFrame() {
    return m_sourceMode == SourceMode::File ? m_reader->GrabFrame() : g_pCamera->GrabFrame();
}

void CExprPlatform::OnTimer() {
    const bool isFile = m_sourceMode == SourceMode::File;
    // A missing frame has three outcomes: a file starts over from the beginning, a running camera
    // is simply asked again on the next tick, and a stopped camera ends the preview.
    if (std::uint8_t* frame = GrabFrame()) {
        if (isFile || m_previewOn) DetectPreviewFrame(frame);
        // Shown after detection, because the state labels are drawn into the frame itself.
        m_video->ShowFrame(frame, m_videoSize.width(), m_videoSize.height());
        // The counter runs up to one below the largest int and then returns to 0, so it cannot
        // overflow.
        m_frameCounter = (m_frameCounter + 1) % std::numeric_limits<int>::max();
    } else if (isFile) {
        m_reader->reStartCapture();
        RestartDetection();
    } else if (!g_pCamera->IsRunning()) {
        // The last picture of a camera that is gone would pass for a live one.
        StopVideoSource();
    }
}

void CExprPlatform::DetectPreviewFrame(std::uint8_t* frame) {
    const int width = m_videoSize.width();
    const int height = m_videoSize.height();
    // Just the first count entries are filled and read.
    std::array<GX_MouseTarget, kMostTargets> targets;
    const int count = g_pPreviewDetector->Gavrolex(frame, width, height, targets);
    for (int i = 0; i < count; ++i) {
        const std::optional<State> state = m_classifier.Classify(m_frameCounter, targets[i]);
        DrawStateLabel(frame, width, height, targets[i], state, kPreviewLabelStyle);
        // Asked after each target, because a Classify call may or may not have produced new chart
        // values.
        if (m_classifier.IsChartFresh())
            m_statesPage->AddChartValues(m_classifier.GetChartValues());
    }
}

void CExprPlatform::OnSampleBackground(const WM_SAMPLE_BACKGROUND& message) {
    // The mode is tested first, so SampleBackground does not grab from a source that is not open.
    if (m_sourceMode == SourceMode::None ||
        !SampleBackground(*g_pPlatform->FindChannel(message.channel))) {
        ShowWarning("未能取得视频图像,背景保持不变", "背景采集");
    }
}

bool CExprPlatform::SampleBackground(CChannel& channel) {
    // Takes a new frame that has not gone through DetectPreviewFrame, so no state labels end up in
    // the background.
    const std::uint8_t* frame = GrabFrame();
    m_timer.Start(PeriodMsOf(m_frameRate));
    // Returns before the channel is touched, so the old background stays in use.
    if (!frame) return false;
    m_video->ShowFrame(frame, m_videoSize.width(), m_videoSize.height());
    channel.SetBackground({frame, FrameByteCount(m_videoSize.width(), m_videoSize.height())});
    // The detectors receive the background as the channel now holds it, so channel and detectors
    // agree.
    ForBothDetectors([&](CGavrolex& detector) {
        detector.ResampleBackground(channel.GetName(), channel.GetBackground());
    });
    g_pChangeRegister->AddFlags(channel.GetName(), CHANNEL_DIRTY_BACKGROUND);
    return true;
}
