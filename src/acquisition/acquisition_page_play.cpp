// Playing a source, and the work on each of its frames.

#include "acquisition/acquisition_page.h"
#include "acquisition/held_notices.h"
#include "acquisition/side_panel.h"
#include "acquisition/test_steps.h"
#include "imports/gavrolex/detectors.h"

void CTrackAnalyzeForm::OnPlay() {
    if (m_source) return;
    if (!g_pPlatform) {
        ShowWarning("请先完成实验平台设置!", "开始播放");
        return;
    }
    const HeldNotices held(this);
    if (g_pPlatform->VideoSourceType == kCameraSource) {
        m_panel->ShowSourceName("摄像机");
        m_source = OpenCameraSource();
    } else {
        const std::string& path = g_pPlatform->VideoFilePath;
        m_panel->ShowSourceName(path.substr(path.find_last_of("/\\") + 1));
        m_source = OpenVideoFileSource(path);
        if (m_source) m_panel->UntickRecording();
    }
    BuildPlatformOverlay();
    UpdateButtonImages();
    if (m_source) m_timer.Start(m_source->PeriodMs());
}

void CTrackAnalyzeForm::OnStopPlay() {
    const HeldNotices held(this);
    CloseVideoSource();
    for (const int channel : m_tests.GetActiveChannels()) StopChannelTest(channel);
}

void CTrackAnalyzeForm::CloseVideoSource() {
    m_timer.Stop();
    m_source.reset();
    m_video->Blank();
    UpdateButtonImages();
}

void CTrackAnalyzeForm::BuildPlatformOverlay() {
    if (!g_pPlatform) return;
    m_panel->ShowPlatformName(g_pPlatform->GetName());
    ShowPlatformOverlay(*m_video, m_source.get());
}

void CTrackAnalyzeForm::showEvent(QShowEvent*) {
    // The platform may have been edited or replaced on its own page while play went on.
    if (m_source) BuildPlatformOverlay();
}

void CTrackAnalyzeForm::OnShowHidePlatform() {
    m_video->SetShapesShown(!m_video->AreShapesShown());
}

void CTrackAnalyzeForm::OnTimer() {
    // A box inside the tick would halt the frames of every running test until it is answered.
    const HeldNotices held(this);
    const std::optional<Frame> frame = m_source->Grab();
    if (!frame) {
        // A camera counts as stopped only after its picture has stood still for a while, and the
        // animals did not stand still with it.
        m_tests.TakeBackSamplesAfter(m_source->LastNewFrameTime());
        OnStopPlay();
        return;
    }
    ProcessFrame(*frame, m_source->TestTime());
    m_source->AdvanceTime();
}

void CTrackAnalyzeForm::ProcessFrame(const Frame& frame, float t) {
    if (!g_pTestDetector) return;
    // Before any label is drawn, or a re-test would take the labels for animals.
    if (!m_tests.IsEmpty()) m_recorder.WriteFrame(frame.bytes, frame.width, frame.height, t);

    int channelInPanel = -1;
    const auto showSample = [&](const GX_MouseTarget& target, const SessionFeedResult& result) {
        LabelTarget(frame, target, result.state);
        if (result.channel != m_panel->GetShownChannel()) return;
        m_panel->Target().ShowTargetStatus(result.startTime, result.lastTime,
                                           Point{target.x, target.y});
        channelInPanel = result.channel;
    };
    m_tests.FeedFrame(t, DetectTargets(frame), showSample,
                      [this](int channel) { StopChannelTest(channel); });

    const int shown = m_panel->GetShownChannel();
    if (const CTrackRecord* record = m_tests.GetRecord(shown); record && shown != channelInPanel) {
        m_panel->Target().ShowTargetStatus(record->StartTime, t - record->StartTime, std::nullopt);
    }
    m_video->ShowFrame(frame.bytes, frame.width, frame.height);
}
