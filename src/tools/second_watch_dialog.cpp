/*
 * Measures time by the clock and not by the number of ticks, so a late tick loses nothing. A start
 * marks the clock's reading in `m_countedUntilMs`, and each tick, like the stop, moves the whole
 * steps since that mark into `m_elapsedMs`. Changes end in `ShowState`, which derives the text and
 * both buttons from the total and the timer.
 */
#include "tools/second_watch_dialog.h"

#include <QBoxLayout>
#include <QGridLayout>

#include "base/clock.h"
#include "base/text.h"
#include "controls/group_frame.h"
#include "controls/shaded_button.h"
#include "tools/stopwatch_display.h"
#include "window/convert.h"
#include "window/icons.h"

namespace {

constexpr int kStepMs = 50;
constexpr int kSpacing = 12;
constexpr int kLeastWidth = 260;

std::string FormatElapsed(long long ms) {
    // 3,725,050 ms gives `01:02:05.050`. The hours do not wrap, so they can outgrow two digits.
    return Format("%02lld:%02lld:%02lld.%03lld", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                  ms % 1000);
}

}  // namespace

CSecondWatchDlg::CSecondWatchDlg(QWidget* parent)
    : CMyModelDialog(parent),
      m_display(new CStopwatchDisplay),
      m_startStopButton(new CShadedButton({}, "startStopButton")),
      m_clearButton(new CShadedButton("清零", "clearButton")) {
    setWindowTitle("                 秒表");
    setWindowIcon(LoadIcon("stopwatch"));

    CGroupFrame* frame = NewBlueFrame(this);
    frame->setMinimumWidth(kLeastWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame);

    auto* inside = new QGridLayout(frame);
    inside->setSpacing(kSpacing);
    inside->addWidget(m_display, 0, 0, 1, 2);
    inside->addWidget(m_startStopButton, 1, 0);
    inside->addWidget(m_clearButton, 1, 1);

    connect(m_startStopButton, &QPushButton::clicked, this, &CSecondWatchDlg::OnStartStop);
    connect(m_clearButton, &QPushButton::clicked, this, &CSecondWatchDlg::OnClear);
    ShowState();
}

void CSecondWatchDlg::OnStartStop() {
    if (m_timer.IsRunning()) {
        // A tick may be overdue.
        OnTimer();
        m_timer.Stop();
    } else {
        // A fresh mark keeps the pause out of the count, while the total stays, so a start
        // resumes.
        m_countedUntilMs = TheClock().NowMs();
        m_timer.Start(kStepMs);
    }
    ShowState();
}

// The mark needs no reset: the button is disabled while the timer runs, and a start sets it anew.
void CSecondWatchDlg::OnClear() {
    m_elapsedMs = 0;
    ShowState();
}

void CSecondWatchDlg::OnTimer() {
    // The division rounds down to whole steps: after 130 ms, 100 are counted and the mark moves by
    // 100, which leaves 30 for the next tick.
    const std::int64_t dueMs = (TheClock().NowMs() - m_countedUntilMs) / kStepMs * kStepMs;
    m_elapsedMs += dueMs;
    m_countedUntilMs += dueMs;
    ShowState();
}

void CSecondWatchDlg::ShowState() {
    m_display->setText(ToQString(FormatElapsed(m_elapsedMs)));
    m_startStopButton->setText(m_timer.IsRunning() ? "停止" : "开始");
    m_clearButton->setEnabled(!m_timer.IsRunning());
}
