#include "controls/grid/grid_title_tip.h"

#include <algorithm>

#include <QApplication>
#include <QToolTip>

// The tip is no window of its own: on X11 that would take the pointer away from the grid.
CGridTitleTip::CGridTitleTip(QWidget* parent) : QLabel(parent) {
    setObjectName("gridTitleTip");
    setAttribute(Qt::WA_TransparentForMouseEvents);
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
    QRect place(cell.topLeft(),
                QSize(textWidth + frame, std::max(cell.height(), metrics.height() + frame)));
    const QRect view = parentWidget()->rect();
    place.moveRight(std::min(place.right(), view.right()));
    place.moveLeft(std::max(place.left(), view.left()));
    place.moveBottom(std::min(place.bottom(), view.bottom()));

    setFont(font);
    setText(padded);
    setGeometry(place);
    raise();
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
