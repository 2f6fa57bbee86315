#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "acquisition/frame_source.h"
#include "acquisition/track_tree.h"
#include "analysis/test_sessions.h"
#include "video/test_video_recorder.h"
#include "window/messages.h"
#include "window/timer.h"

class CMyVideoDisplayWindow;
class CStateRelationDlg;
class ImageButton;
class SidePanel;
class TitleLabel;

/// The page "采集分析": it plays the camera or the platform's file, runs a test on each channel and
/// stores the finished ones. Play goes on while another page is shown.
class CTrackAnalyzeForm : public QWidget {
public:
    explicit CTrackAnalyzeForm(QWidget* parent);

    /// Closes the source; every test under way ends and is stored before any box is shown.
    void OnStopPlay();

    /// The experiment, its groups, their animals and each animal's track events.
    const TrackTree& GetTrackTree() const { return *m_tree; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    // Controls and layout.
    void CreateButtons();
    void CreateLowerPane();
    void LayoutControls();
    void LayoutToolRow(int left, int right);
    void UpdateButtonImages();
    void OnToggleTrackDataPane();
    void OnShowCopyMenu();
    void OnCopyTrackChart();
    void OnCopyStateChart();

    // The source and its frames.
    void OnPlay();
    void CloseVideoSource();
    void BuildPlatformOverlay();
    void OnShowHidePlatform();
    void OnTimer();
    void ProcessFrame(const Frame& frame, float t);

    // The tests, by channel index.
    void ShowChannelMenu(const std::function<bool(int)>& isEnabled,
                         void (CTrackAnalyzeForm::*command)(int));
    void OnStartAnalysis();
    void OnStopAnalysis();
    void OnResampleBackground();
    void StartChannelTest(int channel);
    void DescribeSource(CTrackRecord& record) const;
    void ConfirmStopChannelTest(int channel);
    void StopChannelTest(int channel);
    void ResampleChannelBackground(int channel);

    // The track events.
    void OnDesignChanged(const WM_DESIGN_CHANGED& message);
    void OnExperimentOpened();
    void OnTreeSelChanged();
    void OnTreeRClick(QTreeWidgetItem* item, QPoint screenPos);
    void ShowAnimalMenu(const std::string& animalName, QPoint screenPos);
    void ShowTrackMenu(CTrackRecord& record, QPoint screenPos);
    void OnAddTrack(const std::string& animalName);
    void OnDeleteTrack(CTrackRecord& record);
    void OnReplayTrack(CTrackRecord& record);

    QWidget* m_leftStrip;
    QWidget* m_rightStrip;
    QWidget* m_leftSeparator;
    QWidget* m_rightSeparator;
    TitleLabel* m_treeTitle;
    TitleLabel* m_videoTitle;
    TrackTree* m_tree;
    std::vector<ImageButton*> m_buttons;
    QWidget* m_blankButton;
    CMyVideoDisplayWindow* m_video;
    SidePanel* m_panel;
    QWidget* m_lowerPane;
    TitleLabel* m_paneTitle;
    CStateRelationDlg* m_chartPage;
    bool m_paneRaised = false;

    std::unique_ptr<FrameSource> m_source;  ///< null while nothing plays
    Timer m_timer{[this] { OnTimer(); }};
    CTestSessionManager m_tests;
    CTestVideoRecorder m_recorder;
};
