/*
 * Turns a notice into a modal Qt message box and returns the user's answer. `Present` picks the
 * parent, icon, title and buttons from the notice, then blocks until the box closes.
 */
#include "window/message_boxes.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "window/convert.h"
#include "window/messaging.h"

namespace {

constexpr int kLeastTextWidth = 160;

QMessageBox::Icon IconOf(NoticeKind kind) {
    switch (kind) {
        case NoticeKind::Information: return QMessageBox::Information;
        case NoticeKind::Warning: return QMessageBox::Warning;
        case NoticeKind::Question: return QMessageBox::Question;
        case NoticeKind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

QPushButton* AddButton(QMessageBox& box, QMessageBox::StandardButton which, const char* text,
                       const char* name) {
    // The box owns the button. Its standard kind still decides its role and the result of `exec`,
    // whatever text it gets.
    QPushButton* button = box.addButton(which);
    button->setText(text);
    button->setObjectName(name);
    return button;
}

/// A short notice makes too narrow a box. A long one would be cut off at the least width.
void MakeRoomForTitle(QMessageBox& box) {
    // This is the name Qt gives the label inside the box. The text must be set first, because the
    // size hint is measured from it.
    auto* text = box.findChild<QLabel*>("qt_msgbox_label");
    if (text && text->sizeHint().width() < kLeastTextWidth) text->setMinimumWidth(kLeastTextWidth);
}

}  // namespace

bool MessageBoxes::Present(const Notice& notice) {
    // With a dialog open, the box must belong to that dialog so that it appears above it.
    QWidget* modal = QApplication::activeModalWidget();
    QMessageBox box(modal ? modal : MainWindow());
    box.setIcon(IconOf(notice.kind));
    box.setWindowTitle(notice.title.empty() ? QApplication::applicationName()
                                            : ToQString(notice.title));
    // Notices quote names that users typed, which must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(notice.text));
    MakeRoomForTitle(box);
    if (notice.kind == NoticeKind::Question) {
        // Enter answers yes and Escape answers no.
        box.setDefaultButton(AddButton(box, QMessageBox::Yes, "是(&Y)", "yesButton"));
        box.setEscapeButton(AddButton(box, QMessageBox::No, "否(&N)", "noButton"));
    } else {
        AddButton(box, QMessageBox::Ok, "确定", "okButton");
    }
    // Only a question has a Yes button, so the other kinds return false.
    return box.exec() == QMessageBox::Yes;
}
