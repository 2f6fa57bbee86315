#include "controls/grid/grid_title_tip.h"

#include <algorithm>

#include <QApplication>
#include <QScreen>
#include <QToolTip>

CGridTitleTip::CGridTitleTip(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::WindowTransparentForInput) {
    setObjectName("gridTitleTip");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setIndent(0);
    setPalette(QToolTip::palette());
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
}

void CGridTitleTip::Show(const QRect& cell, const QString& text, const QFont& font) {
    const QString padded = ' ' + text + ' ';
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(padded);
    if (text.isEmpty() || textWidth < cell.width() || !QApplication::activeWindow()) return Hide();

    const int frame = 2 * frameWidth();
    QRect place(parentWidget()->mapToGlobal(cell.topLeft()),
                QSize(textWidth + frame, std::max(cell.height(), metrics.height() + frame)));
    const QRect screen = parentWidget()->screen()->geometry();
    place.moveRight(std::min(place.right(), screen.right()));
    place.moveLeft(std::max(place.left(), screen.left()));

    setFont(font);
    setText(padded);
    setGeometry(place);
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
