#include "controls/grid/grid_title_tip.h"

#include <algorithm>

#include <QApplication>
#include <QScreen>
#include <QToolTip>

namespace {

/// Moves `place` inside `area` as far as it fits, and cuts it where it is larger.
QRect KeptWithin(QRect place, const QRect& area) {
    place.setSize(place.size().boundedTo(area.size()));
    place.moveRight(std::min(place.right(), area.right()));
    place.moveLeft(std::max(place.left(), area.left()));
    place.moveBottom(std::min(place.bottom(), area.bottom()));
    place.moveTop(std::max(place.top(), area.top()));
    return place;
}

}  // namespace

// A window of its own, so that the grid's edges do not cut the text. It takes no input: on X11 a
// window that did would take the pointer away from the grid under it. The hints that any tool tip
// gets are given at once, or X11 makes the window again when it is first shown, and the new one
// would take the pointer after all.
CGridTitleTip::CGridTitleTip(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint |
                         Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                         Qt::WindowDoesNotAcceptFocus) {
    setObjectName("gridTitleTip");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setIndent(0);
    setPalette(QToolTip::palette());
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    hide();
}

void CGridTitleTip::Show(const QRect& cell, const QString& text, const QFont& font) {
    const QString padded = ' ' + text + ' ';
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(padded);
    if (text.isEmpty() || textWidth < cell.width() || !QApplication::activeWindow()) return Hide();

    const int frame = 2 * frameWidth();
    const QPoint corner = parentWidget()->mapToGlobal(cell.topLeft());
    const QRect place(corner,
                      QSize(textWidth + frame, std::max(cell.height(), metrics.height() + frame)));
    const QScreen* screen = QGuiApplication::screenAt(corner);
    if (!screen) screen = parentWidget()->screen();

    setFont(font);
    setText(padded);
    setGeometry(KeptWithin(place, screen->availableGeometry()));
    show();
    qApp->installEventFilter(this);
}

void CGridTitleTip::Hide() {
    qApp->removeEventFilter(this);
    hide();
}

bool CGridTitleTip::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::WindowDeactivate: Hide(); break;
        default: break;
    }
    return false;
}
