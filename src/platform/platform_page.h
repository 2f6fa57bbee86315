/*
 * Declares the page that ties the current platform to its settings tree, its video preview and the
 * two detectors. A change comes in as a message or a command, is written to the global platform,
 * and is then passed on to the detectors, the overlay and the setting pages that it concerns.
 * ShowPlatform and ReleasePlatform bracket the time in which a platform is on the page. A single
 * timer drives the preview, and m_sourceMode decides where its frames come from.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "analysis/preview_classifier.h"
#include "controls/page_tree.h"
#include "platform/platform_messages.h"
#include "window/messages.h"
#include "window/timer.h"

class CGavrolex;
class CMyVideoDisplayWindow;
class CReelkin;
class CStatesThreshDlg;

/// The page "实验设置": the current platform's settings tree and setting pages, beside a live
/// preview of its video source. It makes both detectors and keeps them in step with the platform.
///
/// It alone grabs camera frames, whichever page is shown. Every camera test depends on that, so its
/// tick never opens a box.
class CExprPlatform : public QWidget {
public:
    explicit CExprPlatform(QWidget* parent);
    ~CExprPlatform() override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    // Decides where GrabFrame reads and what hiding the page does: a file pauses, while a camera
    // goes on ticking. None means that nothing is open and the timer is stopped.
    enum class SourceMode { None, File, Camera };

    // CreateControls fills this with designated initializers, which C++ requires in declaration
    // order, so reordering the fields means reordering them there too. The order of commands is
    // the order of the buttons from left to right.
    struct Controls {
        QWidget* platformTitle;
        QWidget* videoTitle;
        QWidget* settingsTitle;
        QWidget* verticalSeparator;
        QWidget* horizontalSeparator;
        QWidget* commandBlank;
        QWidget* videoBlank;
        QWidget* videoArea;
        std::vector<QWidget*> commands;
    };

    /// All null while there is no platform.
    struct FixedItems {
        QTreeWidgetItem* root = nullptr;
        QTreeWidgetItem* videoSource = nullptr;
        QTreeWidgetItem* channels = nullptr;
        QTreeWidgetItem* animalFields = nullptr;
        QTreeWidgetItem* timeSegments = nullptr;
    };

    // platform_page.cpp
    void CreateControls();
    void ConnectMessages();
    void LayoutControls();
    void DisplayPage(QWidget* page);

    // platform_page_tree.cpp
    void BuildSettingsTree();
    void InsertChannelItems();
    void ClearSettingsTree();
    void ShowPage(QTreeWidgetItem* item);
    void OnTreeSelChanged(QTreeWidgetItem* item);
    void OnTreeRightClick(QTreeWidgetItem* item, QPoint screenPos);
    bool IsUnderChannel(const QTreeWidgetItem* item) const;

    // The item must have a page of exactly the kind asked for or one derived from it; with another
    // kind the cast throws std::bad_cast.
    template <class Page>
    Page& PageOf(const QTreeWidgetItem* item) const {
        return dynamic_cast<Page&>(*m_tree->GetPage(item));
    }

    // platform_page_commands.cpp
    void OnNewPlatform();
    void OnLoadPlatform();
    void OnSavePlatform();
    void OnSavePlatformAs();
    void OnDeletePlatform();
    void OnExperimentOpened();
    // Needs a platform in g_pPlatform and replaces both detectors, so whatever was set in the old
    // ones is lost.
    void ShowPlatform();
    void ReleasePlatform();

    // platform_page_lists.cpp
    void OnAddTimeSegment();
    void OnDeleteTimeSegment(QTreeWidgetItem* item);
    void OnAddAnimalField();
    void OnDeleteAnimalField(QTreeWidgetItem* item);
    void ShowNewListItem(QTreeWidgetItem* item);
    void DeleteListItem(QTreeWidgetItem* item);
    static void AnnounceAnimalFields();

    // platform_page_channels.cpp
    void SetUpChannel(QTreeWidgetItem* item, const CChannel& channel);
    void OnChannelEnabled(const WM_CHANNEL_ENABLED& message);
    void SwitchChannelOn(const std::string& name);
    void SwitchChannelOff(const std::string& name);
    void DisableChannelSwitches();
    void OnShapeMoved(const WM_SHAPE_MOVED& message);
    void ShowGeometry(const CChannel& channel);
    void OnRulerChanged(const WM_RULER_MOVED& message);
    void OnGreyThresholdChanged(const WM_GREY_THRESHOLD_CHANGED& message);
    void OnWaterGreyThresholdChanged(const WM_WATER_GREY_THRESHOLD_CHANGED& message);
    // The channel must already hold its new values, since the detectors are updated from it.
    static void PassOnChannelChange(const CChannel& channel, int dirtyBit);
    QTreeWidgetItem* ChannelItem(const std::string& name) const;
    void ShowAlgorithmOnChannelPages();

    // platform_page_values.cpp
    static void ForBothDetectors(const std::function<void(CGavrolex&)>& call);
    // Run after the detectors are made and again once StartPreview has stored the video size in
    // the platform.
    static void ConfigureDetectors();
    void OnAlgorithmChanged(const WM_ALGORITHM_CHANGED& message);
    void OnMouseSizeChanged(const WM_MOUSE_SIZE_CHANGED& message);
    void OnAreaThresholdChanged(const WM_AREA_THRESHOLD_CHANGED& message);
    void OnActivityThresholdChanged(const WM_ACTIVITY_THRESHOLD_CHANGED& message);
    void OnSwitchTimeChanged(const WM_SWITCH_TIME_CHANGED& message);
    void PassOnThresholds();
    void OnChartChannelChanged(const WM_CHART_CHANNEL_CHANGED& message);
    void OnTestDelayChanged(const WM_TEST_DELAY_CHANGED& message);

    // platform_page_preview.cpp
    void OnVideoSourceChosen(const WM_VIDEO_SOURCE_CHOSEN& message);
    void OpenCamera(int number);
    void OpenVideoFile(const std::string& path);
    void StartPreview(QSize size, int frameRate, int periodMs);
    void RestartDetection();
    void StopVideoSource();
    void OnTabChanged(const WM_TAB_CHANGED& message);
    void SetPreviewOn(bool on);
    void OnTimer();
    std::uint8_t* GrabFrame();
    void DetectPreviewFrame(std::uint8_t* frame);
    void OnSampleBackground(const WM_SAMPLE_BACKGROUND& message);
    bool SampleBackground(CChannel& channel);

    Controls m_controls{};
    CMyTreeCtrl* m_tree = nullptr;
    CMyVideoDisplayWindow* m_video = nullptr;
    // Written by LayoutControls and empty until the first layout.
    QRect m_pageArea;

    FixedItems m_items;
    QWidget* m_helpPage = nullptr;
    // Becomes null by itself when the page is deleted along with its tree item, so no stale
    // pointer is resized or hidden.
    QPointer<QWidget> m_shownPage;
    // Used without a null test by StartPreview and DetectPreviewFrame, so it must be set before a
    // source is opened.
    CStatesThreshDlg* m_statesPage = nullptr;

    SourceMode m_sourceMode = SourceMode::None;
    // Set exactly while m_sourceMode is File.
    std::unique_ptr<CReelkin> m_reader;
    // The size of the frames from the open source, as accepted by StartPreview; it keeps its last
    // value after the source is stopped.
    QSize m_videoSize;
    int m_frameRate = 0;
    // Numbers the frames since RestartDetection and serves the classifier as its clock. It also
    // advances for camera frames that are shown but not analysed while the page is hidden.
    int m_frameCounter = 0;
    bool m_previewOn = false;
    CPreviewClassifier m_classifier;
    // Declared last and so destroyed first: its callback uses the reader and the classifier, which
    // must outlive it.
    Timer m_timer{[this] { OnTimer(); }};
};
