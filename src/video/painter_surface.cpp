/*
 * Carries out drawing calls in the model's own types on a `QPainter`. Pen and brush stay set on
 * the painter after a call, so each method sets those it depends on.
 */
#include "video/painter_surface.h"

#include "window/convert.h"

namespace {

QPen ToQPen(const Pen& pen) {
    // Square caps carry a line half its width beyond both end points.
    return QPen(ToQColor(pen.color), pen.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

QRect ToQRect(const Rect& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

}  // namespace

void PainterSurface::DrawLine(const Pen& pen, Point from, Point to) {
    m_painter.setPen(ToQPen(pen));
    m_painter.drawLine(from.x, from.y, to.x, to.y);
}

void PainterSurface::DrawRectangle(const Pen& pen, const Rect& rect) {
    m_painter.setPen(ToQPen(pen));
    m_painter.setBrush(Qt::white);
    m_painter.drawRect(ToQRect(rect));
}

void PainterSurface::InvertRect(const Rect& rect) {
    // Difference against white turns a colour value v into 255 - v: 40 becomes 215, and a second
    // call on an opaque picture brings back 40.
    m_painter.setCompositionMode(QPainter::CompositionMode_Difference);
    m_painter.fillRect(ToQRect(rect), Qt::white);
    // Left in difference mode, the painter would blend all later drawing with the picture.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void PainterSurface::DrawLabel(const Rect& box, std::string_view text) {
    const QFontMetrics metrics = m_painter.fontMetrics();
    const QString shown = metrics.elidedText(ToQString(text), Qt::ElideRight, box.Width());
    // Black text needs a ground of its own to show on a dark picture.
    const QRect ground(QPoint(box.left, box.top), metrics.size(Qt::TextSingleLine, shown));
    m_painter.fillRect(ground, Qt::white);
    m_painter.setPen(Qt::black);
    m_painter.drawText(ToQRect(box), Qt::TextSingleLine, shown);
}
