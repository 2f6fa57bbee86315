// Replaying, playing the recording, and the re-test.

#include "acquisition/replay_dialog.h"

#include <filesystem>
#include <utility>

#include "acquisition/held_notices.h"
#include "acquisition/test_steps.h"
#include "imports/gavrolex/detectors.h"
#include "model/track_picture.h"
#include "store/track_manager.h"

// Esc, the close button and the window's own close all arrive here, so the dialog cannot go while
// a timer still drives it.
void CReplayTrackOrReTestRecordDlg::reject() {
    if (m_replay || m_recording) {
        ShowWarning("正在回放轨迹或播放录像,请停止后再退出", "退出");
        return;
    }
    QDialog::reject();
}

// The checks run from the event's own flag to the file on disk. With an error code, exists does
// not throw; a path that cannot be examined gives false and the same warning as a missing file.
void CReplayTrackOrReTestRecordDlg::OnPlay() {
    std::error_code error;
    if (m_replayChoice->isChecked()) {
        StartReplay();
    } else if (!m_record.VideoRecord) {
        ShowWarning("该轨迹事件未录像", "开始");
    } else if (!std::filesystem::exists(m_record.VideoRecordFileName, error)) {
        ShowWarning("录像文件已经移动,不在原目录下", "开始");
    } else {
        OpenRecording();
    }
}

void CReplayTrackOrReTestRecordDlg::StartReplay() {
    if (!g_pTrackManager->LoadTrackSet(m_record)) {
        ShowWarning("动物运动轨迹记录不存在,原因可能是该未进行该轨迹事件的测试或测试后记录未保存!",
                    "回放轨迹");
        return;
    }
    // The path is built from the samples just loaded, so they can be dropped only after this. The
    // canvas takes the platform's video size.
    m_replay.emplace(BuildTrackPolyline(m_record.GetArrays()->samples.GetData()),
                     m_record.GetChannelName(),
                     cv::Size(g_pPlatform->VideoWidth, g_pPlatform->VideoHeight));
    m_record.ClearSamples();
    m_timer.Start(TrackReplay::kStepPeriodMs);
    EnableButtonsFor(Phase::Replaying);
}

void CReplayTrackOrReTestRecordDlg::OpenRecording() {
    m_recording = OpenVideoFileSource(m_record.VideoRecordFileName);
    ShowPlatformOverlay(*m_video, m_recording.get());
    if (m_recording) m_timer.Start(m_recording->PeriodMs());
    EnableButtonsFor(Phase::PlayingRecording);
}

// Ends whatever plays, by the button or from a timer tick at the end. OnStopTest also closes a
// re-test still under way, and sets the buttons for a playing recording, so the stopped phase has
// to be set after it. The picture comes last and thus shows a re-test's new result.
void CReplayTrackOrReTestRecordDlg::OnStop() {
    const HeldNotices held(this);
    m_timer.Stop();
    m_replay.reset();
    m_recording.reset();
    OnStopTest();
    EnableButtonsFor(Phase::Stopped);
    if (!ShowTrackPicture(*m_video, m_record)) m_video->Blank();
}

void CReplayTrackOrReTestRecordDlg::OnTimer() {
    if (m_replay) {
        StepReplay();
    } else {
        PlayRecordingFrame();
    }
}

void CReplayTrackOrReTestRecordDlg::StepReplay() {
    m_replay->Step();
    const cv::Mat& canvas = m_replay->Canvas();
    m_video->ShowFrame(canvas.data, canvas.cols, canvas.rows);
    // Checked after the frame is shown, since OnStop destroys the replay and with it the canvas.
    if (m_replay->IsFinished()) OnStop();
}

void CReplayTrackOrReTestRecordDlg::PlayRecordingFrame() {
    const std::optional<Frame> frame = m_recording->Grab();
    if (!frame) {
        // This resets m_recording, so nothing below may run after it.
        OnStop();
        return;
    }
    ProcessFrame(*frame);
    // Only after processing: the targets are fed with the stamp of the frame they were found in.
    m_recording->AdvanceTime();
}

void CReplayTrackOrReTestRecordDlg::ProcessFrame(const Frame& frame) {
    if (!g_pTestDetector) return;
    for (const GX_MouseTarget& target : DetectTargets(frame)) {
        const auto result = m_tests.Feed(m_recording->TestTime(), target);
        // It is the user, and not the test's length, who ends a re-test.
        if (!result || result->reachedLength) continue;
        LabelTarget(frame, target, result->state);
        m_target->ShowTargetStatus(result->startTime, result->lastTime, Point{target.x, target.y});
    }
    // Shown after the loop, once the targets have been labelled in the frame.
    m_video->ShowFrame(frame.bytes, frame.width, frame.height);
}

int CReplayTrackOrReTestRecordDlg::ChannelIndex() const {
    return g_pPlatform->FindChannelIndex(m_record.GetChannelName());
}

// Needs a playing recording, a channel of that name on the current platform, and a recording that
// fits the platform. The test starts at the recording's current time, so it may begin in the
// middle.
void CReplayTrackOrReTestRecordDlg::OnStartTest() {
    if (!m_recording || ChannelIndex() < 0 || !CheckFitsPlatform(*m_recording, "开始测试")) return;
    // The analysis counts its windows in frames.
    m_earlierFrameRate = std::exchange(m_record.FrameRate, m_recording->Info().frameRate);
    m_tests.StartSession(ChannelIndex(), m_record,
                         *g_pTrackManager->FindAnalyzer(m_record.TrackName),
                         m_recording->TestTime());
    EnableButtonsFor(Phase::Retesting);
}

void CReplayTrackOrReTestRecordDlg::OnStopTest() {
    // Under a box the recording could end and stop the dialog before this has finished.
    const HeldNotices held(this);
    const auto test = m_tests.StopSession(ChannelIndex());
    // OnStop calls this even when no re-test was running; then nothing is stored and the buttons
    // stay as they are.
    if (!test) return;
    if (test->hasSamples) {
        // The live analysis classifies nothing beyond the test's length, and would credit all of
        // that time to the longest state.
        if (m_record.TrackDuration > g_pPlatform->EndDelay) test->analyzer->Reanalyze(m_record);
        StoreFinishedTest(m_record);
    } else {
        // The event keeps its first result, and so needs the rate that belongs to it.
        m_record.FrameRate = m_earlierFrameRate;
    }
    EnableButtonsFor(Phase::PlayingRecording);
}
