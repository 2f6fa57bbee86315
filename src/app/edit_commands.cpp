#include "app/edit_commands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

/// Every control knows best what its keys may do: a read-only edit, for one, cuts nothing.
void SendControlKey(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    if (QWidget* control = QApplication::focusWidget()) QApplication::sendEvent(control, &press);
}

}  // namespace

void CutInFocusedControl() {
    SendControlKey(Qt::Key_X);
}

void CopyInFocusedControl() {
    SendControlKey(Qt::Key_C);
}

void PasteInFocusedControl() {
    SendControlKey(Qt::Key_V);
}
