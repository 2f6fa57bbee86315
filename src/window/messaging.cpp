/*
 * Holds the main window in a `QPointer`, which becomes null when the window is destroyed.
 */
#include "window/messaging.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> s_mainWindow;
}

QWidget* MainWindow() {
    return s_mainWindow;
}

void SetMainWindow(QWidget* window) {
    s_mainWindow = window;
}
