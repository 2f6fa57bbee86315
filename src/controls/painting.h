#pragma once

#include <QBrush>
#include <QRect>

class QPainter;
class QString;
class QWidget;

/// Fills the widget with the brush, which also becomes the background of its children.
void SetBackground(QWidget& widget, const QBrush& brush);

/// A frame one pixel wide just inside the rectangle.
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight);

/// The look of a disabled control's text. `flags` are those of `QPainter::drawText`.
void DrawEmbossedText(QPainter& painter, const QRect& rect, int flags, const QString& text);

/// The application's colours for three-dimensional controls.
QColor FaceColor();
QColor ShadowColor();
QColor HighlightColor();
