#include "window/progress.h"

#include <QBackingStore>
#include <QWidget>

#include "base/clock.h"
#include "model/experiment_flags.h"
#include "window/messages.h"

void RunProgress(int pauseMs) {
    // No frame is taken during the pauses, and the animals under test do not wait.
    if (g_bTestRunning) return;
    constexpr int kStep = 10;
    for (int position = 0; position < 100; position += kStep) {
        TheClock().Sleep(pauseMs);
        // The event loop stands still meanwhile, so a dialog just closed would stay on the screen.
        QWidget* window = MainWindow();
        if (window && window->isVisible()) window->backingStore()->flush(window->rect());
        SendMessage(MainWindow(), WM_SET_PROGRESS{position});
    }
    SendMessage(MainWindow(), WM_SET_PROGRESS{0});
}
