// The replay dialog's controls.

#include <QBoxLayout>

#include "acquisition/replay_dialog.h"
#include "acquisition/test_steps.h"
#include "controls/group_frame.h"
#include "controls/page_parts.h"
#include "controls/shaded_button.h"
#include "window/convert.h"

namespace {

constexpr QSize kVideoSize(640, 480);
constexpr int kColumnWidth = 240;

// Made without a parent: the layout it is added to hands it to the dialog.
CGroupFrame* NewGroup(const QString& caption, const char* name) {
    auto* group = new CGroupFrame(nullptr, caption);
    group->setObjectName(name);
    group->setFixedWidth(kColumnWidth);
    return group;
}

QRadioButton* NewChoice(const QString& text, const char* name) {
    auto* choice = new QRadioButton(text);
    choice->setObjectName(name);
    return choice;
}

}  // namespace

// Builds the dialog as a grid: the heading across both columns, the video below on the left, the
// groups on the right. The record is held by reference and has to outlive the dialog.
CReplayTrackOrReTestRecordDlg::CReplayTrackOrReTestRecordDlg(CTrackRecord& record, QWidget* parent)
    : QDialog(parent), m_record(record), m_video(NewTestVideoWindow(this)) {
    setWindowTitle("回放轨迹/播放录像");
    setWindowIcon(LoadIcon("replay"));
    m_video->SetWindowSize(kVideoSize.width(), kVideoSize.height());
    ShowPlatformOverlay(*m_video, nullptr);

    auto* layout = new QGridLayout(this);
    // Ties the dialog to its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* column = new QVBoxLayout;
    layout->addLayout(column, 1, 1);
    column->addWidget(NewTrackInfoGroup());
    column->addWidget(NewTargetGroup());
    // Takes up the spare height, which keeps the play group at the bottom.
    column->addStretch();
    column->addWidget(NewPlayGroup());
    layout->addLayout(NewHeading(), 0, 0, 1, 2);
    layout->addWidget(m_video, 1, 0);
    // Has to follow NewPlayGroup, which creates the four buttons; until then their pointers are
    // null.
    EnableButtonsFor(Phase::Stopped);
}

QLayout* CReplayTrackOrReTestRecordDlg::NewHeading() {
    auto* hint = new QLabel(
        "用户可以对已经进行过实验的轨迹事件回放轨迹和播放录像,"
        "对于播放的录像还可以再进行第二次测试,以校正第一次测试中出现的偏差");
    hint->setObjectName("replayHint");
    auto* close = new ImageButton("close", "退出", "closeButton", this);
    // Goes through the overridden reject, so this button is refused as well while something plays.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    auto* heading = new QHBoxLayout;
    heading->addWidget(hint, 1);
    heading->addWidget(close);
    return heading;
}

QWidget* CReplayTrackOrReTestRecordDlg::NewTrackInfoGroup() {
    auto* group = NewGroup("轨迹信息", "trackInfoGroup");
    auto& form = *new QFormLayout(group);
    AddValueRow(form, "轨迹名称", "trackNameLabel")->setText(ToQString(m_record.TrackName));
    AnimalRows(form).ShowAnimal(m_record.GetName());
    AddValueRow(form, "平台通道", "channelLabel")->setText(ToQString(m_record.GetChannelName()));
    return group;
}

QWidget* CReplayTrackOrReTestRecordDlg::NewTargetGroup() {
    auto* group = NewGroup("目标状态", "targetGroup");
    // The rows need a form to stand in, so they are created only here and not with the other
    // members.
    m_target.emplace(*new QFormLayout(group));
    return group;
}

// Puts the two choices and four buttons into a grid of two columns. OnPlay asks only the replay
// choice, so the other one needs no member: not replay means the recording.
QWidget* CReplayTrackOrReTestRecordDlg::NewPlayGroup() {
    using Dialog = CReplayTrackOrReTestRecordDlg;
    auto* group = NewGroup("播放控制", "playGroup");
    auto* grid = new QGridLayout(group);
    const auto place = [grid](QWidget* control) {
        // The number of controls placed so far gives the cell: the first goes to row 0, column 0,
        // and the sixth, with 5 before it, to row 2, column 1.
        grid->addWidget(control, grid->count() / 2, grid->count() % 2);
    };
    const auto addButton = [&](const QString& text, const char* name, void (Dialog::*handler)()) {
        auto* button = new CShadedButton(text, name);
        // A key pressed for a box must not start or end anything here.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        place(button);
        return button;
    };
    m_replayChoice = NewChoice("回放轨迹", "replayRadio");
    m_replayChoice->setChecked(true);
    place(m_replayChoice);
    // Both choices become children of the group through its layout, and Qt lets only one radio
    // button of a parent be checked.
    place(NewChoice("播放录像", "recordingRadio"));
    m_play = addButton("播放", "playButton", &Dialog::OnPlay);
    m_stop = addButton("停止", "stopButton", &Dialog::OnStop);
    m_startTest = addButton("开始测试", "startTestButton", &Dialog::OnStartTest);
    m_stopTest = addButton("停止测试", "stopTestButton", &Dialog::OnStopTest);
    return group;
}

// The one place that maps a phase to the buttons. Stop stays enabled during a re-test, as OnStop
// ends the test too, while a new start is possible only from the stopped phase.
void CReplayTrackOrReTestRecordDlg::EnableButtonsFor(Phase phase) {
    m_play->setEnabled(phase == Phase::Stopped);
    m_stop->setEnabled(phase != Phase::Stopped);
    m_startTest->setEnabled(phase == Phase::PlayingRecording);
    m_stopTest->setEnabled(phase == Phase::Retesting);
}
