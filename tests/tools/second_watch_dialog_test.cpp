/*
 * Drives the stopwatch dialog through its buttons on a simulated clock and reads the time it
 * shows. The display moves in steps of 50 ms, so 61'049 ms reads as 61.000 s. Time spent stopped
 * does not count.
 */
#include "tools/second_watch_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "support/ui/ui_test.h"

namespace {

class Stopwatch : public UiTest {
protected:
    Stopwatch() { Show(m_dialog); }

    QString Reading() const { return Find<QLabel>(m_dialog, "timeDisplay").text(); }

    CSecondWatchDlg m_dialog;
    // Looked up in m_dialog, so it has to be declared after it.
    QPushButton& m_startStop = Find<QPushButton>(m_dialog, "startStopButton");
    QPushButton& m_clear = Find<QPushButton>(m_dialog, "clearButton");
};

TEST_F(Stopwatch, CountsOnlyWhileRunningAndClearsOnlyWhileStopped) {
    EXPECT_EQ(Reading(), "00:00:00.000");
    Click(m_startStop);
    Advance(61'049);
    Click(m_clear);
    EXPECT_EQ(Reading(), "00:01:01.000");
    EXPECT_EQ(m_startStop.text(), "停止");

    Click(m_startStop);
    Advance(5000);
    EXPECT_EQ(m_startStop.text(), "开始");
    Click(m_startStop);
    Advance(50);
    EXPECT_EQ(Reading(), "00:01:01.050");

    Click(m_startStop);
    Click(m_clear);
    EXPECT_EQ(Reading(), "00:00:00.000");
}

TEST_F(Stopwatch, LateTicksLoseNoTime) {
    Click(m_startStop);
    for (int i = 0; i < 10; ++i) {
        clock.Advance(130);
        Advance(0);
    }
    EXPECT_EQ(Reading(), "00:00:01.300");

    // The stop must take in the time since the last tick: 1300 + 70 ms is shown as 1.350. LL keeps
    // 3.6 billion from overflowing int.
    clock.Advance(1000 * 3'600'000LL + 70);
    Click(m_startStop);
    EXPECT_EQ(Reading(), "1000:00:01.350");
}

}  // namespace
