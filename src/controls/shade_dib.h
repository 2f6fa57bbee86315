#pragma once

#include <QImage>

class QPainter;

/// A speckled surface that darkens from the highlight colour at its left edge through the face
/// colour to the shadow colour at its right.
class CShadeDib {
public:
    CShadeDib() = default;
    /// `granularity` is the size of the speckle in palette steps.
    CShadeDib(QSize size, int granularity);

    QSize Size() const { return m_image.size(); }
    void BlendPalette(const QColor& color, int percent);
    void Draw(QPainter& painter, QPoint at) const;

private:
    QImage m_image;
};
