/*
 * Holds the steps that a running test goes through around the detector: preparing the window,
 * checking the source, detecting, labelling and storing. The functions keep no state of their own
 * and work on the global platform, detector and track manager. A finished record can later be
 * drawn again from its loaded samples.
 */
#include "acquisition/test_steps.h"

#include <opencv2/core/mat.hpp>

#include "base/notices.h"
#include "controls/page_tabs.h"
#include "imports/gavrolex/detectors.h"
#include "model/experiment_flags.h"
#include "store/track_manager.h"
#include "video/channel_overlay.h"
#include "video/state_label.h"

CMyVideoDisplayWindow* NewTestVideoWindow(QWidget* parent) {
    auto* window = new CMyVideoDisplayWindow(parent);
    window->SetLocked(true);
    window->SetRulersShown(false);
    return window;
}

void ShowPlatformOverlay(CMyVideoDisplayWindow& window, const FrameSource* source) {
    if (!g_pPlatform) return;
    BuildPlatformOverlay(window, *g_pPlatform);
    if (source) window.SetVideoSize(source->Info().width, source->Info().height);
}

bool CheckFitsPlatform(const FrameSource& source, const std::string& title) {
    // The platform is read unchecked here, so one must be current.
    const bool fits = source.Info().width == g_pPlatform->VideoWidth &&
                      source.Info().height == g_pPlatform->VideoHeight;
    if (!fits) ShowWarning("该视频与平台视频源分辨率不一致", title);
    return fits;
}

std::vector<GX_MouseTarget> DetectTargets(const Frame& frame) {
    std::vector<GX_MouseTarget> targets(kMaxChannels);
    // The detector fills a buffer with room for kMaxChannels targets and returns how many it
    // found; the second resize drops the unused tail.
    targets.resize(g_pTestDetector->Gavrolex(frame.bytes, frame.width, frame.height, targets));
    return targets;
}

void LabelTarget(const Frame& frame, const GX_MouseTarget& target, State state) {
    DrawStateLabel(frame.bytes, frame.width, frame.height, target, state, kTestLabelStyle);
}

void StoreFinishedTest(CTrackRecord& record) {
    // Set before the save is tried, so the experiment counts as changed whether or not the
    // database accepts the record.
    g_nExperimentDirty |= EXPERIMENT_DIRTY_TRACKS;
    if (!g_pTrackManager->SaveRecord(record)) {
        ShowWarning("轨迹事件:" + record.TrackName +
                        " 的测试数据未能存入数据库,暂时保留在内存中,请在退出前保存实验",
                    "停止测试");
    }
    SendMessage(g_pDataTab, WM_TRACKS_CHANGED{});
}

bool ShowTrackPicture(CMyVideoDisplayWindow& window, CTrackRecord& record) {
    if (!g_pPlatform || !g_pTrackManager->LoadTrackSet(record)) return false;
    cv::Mat picture(g_pPlatform->VideoHeight, g_pPlatform->VideoWidth, CV_8UC3);
    const bool drawn = record.DrawTrack(picture);
    // Released before the result is tested, so a failed drawing does not leave the samples in
    // memory either.
    record.ClearSamples();
    if (!drawn) return false;
    ShowPlatformOverlay(window, nullptr);
    window.ShowFrame(picture.data, picture.cols, picture.rows);
    return true;
}
