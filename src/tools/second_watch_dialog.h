#pragma once

#include <cstdint>

#include "controls/model_dialog.h"
#include "window/timer.h"

class CShadedButton;
class CStopwatchDisplay;

/// The stopwatch, which counts in steps of 50 ms.
class CSecondWatchDlg : public CMyModelDialog {
public:
    explicit CSecondWatchDlg(QWidget* parent = nullptr);

private:
    void OnStartStop();
    void OnClear();
    /// Counts every step that is due by the clock, however late the tick comes.
    void OnTimer();
    void ShowState();

    CStopwatchDisplay* m_display;
    CShadedButton* m_startStopButton;
    CShadedButton* m_clearButton;
    Timer m_timer{[this] { OnTimer(); }};
    std::int64_t m_elapsedMs = 0;
    /// While running, the clock's reading up to which `m_elapsedMs` counts.
    std::int64_t m_countedUntilMs = 0;
};
