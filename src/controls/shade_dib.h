#pragma once

#include <QImage>

class QPainter;

enum class ShadeKind {
    Noise,
    Diagonal,
    Vertical,
    Horizontal,
    VerticalBump,
    HorizontalBump,
    SoftBump,
    HardBump,
    Metal
};

/// A speckled, shaded surface. Its palette runs from the shadow colour through the face colour to
/// the highlight colour.
class CShadeDib {
public:
    CShadeDib() = default;
    /// `granularity` is the size of the speckle in palette steps.
    CShadeDib(QSize size, ShadeKind kind, int granularity);

    QSize Size() const { return m_image.size(); }
    void BlendPalette(const QColor& color, int percent);
    void Draw(QPainter& painter, QPoint at) const;

private:
    QImage m_image;
};
