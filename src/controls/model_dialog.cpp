#include "controls/model_dialog.h"

#include "controls/painting.h"
#include "window/look.h"

CMyModelDialog::CMyModelDialog(QWidget* parent, Use use) : QDialog(parent) {
    if (use == Use::Page) setWindowFlags(Qt::Widget);
    SetBackground(*this, g_brWhite);
}

// As a page it must not take the focus, close on Escape or centre itself as dialogs do.

void CMyModelDialog::setVisible(bool visible) {
    isWindow() ? QDialog::setVisible(visible) : QWidget::setVisible(visible);
}

void CMyModelDialog::keyPressEvent(QKeyEvent* event) {
    isWindow() ? QDialog::keyPressEvent(event) : QWidget::keyPressEvent(event);
}

void CMyModelDialog::showEvent(QShowEvent* event) {
    if (isWindow()) QDialog::showEvent(event);
}
