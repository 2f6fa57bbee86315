#include "controls/painting.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

void SetBackground(QWidget& widget, const QBrush& brush) {
    QPalette palette = widget.palette();
    palette.setBrush(QPalette::Window, brush);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight) {
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, topLeft);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), topLeft);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
}

void DrawEmbossedText(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    painter.setPen(HighlightColor());
    painter.drawText(rect.translated(1, 1), flags, text);
    painter.setPen(ShadowColor());
    painter.drawText(rect, flags, text);
}

QColor FaceColor() {
    return QApplication::palette().color(QPalette::Button);
}

QColor ShadowColor() {
    return QApplication::palette().color(QPalette::Dark);
}

QColor HighlightColor() {
    return QApplication::palette().color(QPalette::Light);
}
