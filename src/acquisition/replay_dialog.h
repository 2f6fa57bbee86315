#pragma once

#include <memory>
#include <optional>

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include "acquisition/frame_source.h"
#include "acquisition/status_rows.h"
#include "acquisition/track_replay.h"
#include "analysis/test_sessions.h"
#include "video/video_display_window.h"
#include "window/timer.h"

/// Replays a tested event's path, or plays its recording. While the recording plays the event can
/// be tested a second time, and that result replaces the first. It needs a current platform, and
/// the test detector to itself.
class CReplayTrackOrReTestRecordDlg : public QDialog {
public:
    CReplayTrackOrReTestRecordDlg(CTrackRecord& record, QWidget* parent);

    /// Refused while something plays.
    void reject() override;

private:
    enum class Phase { Stopped, Replaying, PlayingRecording, Retesting };

    QLayout* NewHeading();
    QWidget* NewTrackInfoGroup();
    QWidget* NewTargetGroup();
    QWidget* NewPlayGroup();
    void EnableButtonsFor(Phase phase);

    void OnPlay();
    void StartReplay();
    void OpenRecording();
    void OnStop();

    void OnTimer();
    void StepReplay();
    void PlayRecordingFrame();
    void ProcessFrame(const Frame& frame);

    void OnStartTest();
    void OnStopTest();
    int ChannelIndex() const;

    CTrackRecord& m_record;
    CMyVideoDisplayWindow* m_video;
    std::optional<TargetRows> m_target;
    QRadioButton* m_replayChoice = nullptr;
    QPushButton* m_play = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_startTest = nullptr;
    QPushButton* m_stopTest = nullptr;

    // At most one of the two is present, and the timer runs while one is.
    std::optional<TrackReplay> m_replay;
    std::unique_ptr<FrameSource> m_recording;
    Timer m_timer{[this] { OnTimer(); }};

    CTestSessionManager m_tests;
    int m_earlierFrameRate = 0;
};
