#include "window/progress.h"

#include <QWidget>

#include "base/clock.h"
#include "window/messages.h"

void RunProgress(int pauseMs) {
    constexpr int kStep = 10;
    // The event loop stands still meanwhile, so a dialog just closed would stay on the screen.
    if (QWidget* window = MainWindow()) window->repaint();
    for (int position = 0; position < 100; position += kStep) {
        TheClock().Sleep(pauseMs);
        SendMessage(MainWindow(), WM_SET_PROGRESS{position});
    }
    SendMessage(MainWindow(), WM_SET_PROGRESS{0});
}
