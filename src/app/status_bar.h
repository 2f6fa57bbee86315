#pragma once

#include <QStatusBar>

#include "window/timer.h"

class QLabel;
class QProgressBar;

/// The main window's status bar: prompts or progress, the two lock keys, the user and the time.
class CProgStatusBar : public QStatusBar {
public:
    explicit CProgStatusBar(QWidget* parent);

    /// 0 to 100; 0 hides the bar after a pause. It shows at once, without the event loop.
    void SetProgress(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* AddPane(const char* name, const char* widestText, double widthFactor = 1);
    void OnUpdateLockKeys();
    void OnUpdateUserName();
    void OnUpdateClock();

    QProgressBar* m_progress;
    QLabel* m_caps;
    QLabel* m_num;
    QLabel* m_user;
    QLabel* m_clock;
    Timer m_timer;
};
