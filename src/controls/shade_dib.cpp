#include "controls/shade_dib.h"

#include <QPainter>
#include <QRandomGenerator>

#include "controls/painting.h"

namespace {

constexpr int kFace = 128;
constexpr int kHighlight = 255;

/// `from`, moved `part` of `whole` of the way to `to`.
QRgb Mix(const QColor& from, const QColor& to, int part, int whole) {
    const auto mix = [&](int a, int b) { return (b * part + a * (whole - part)) / whole; };
    return qRgb(mix(from.red(), to.red()), mix(from.green(), to.green()),
                mix(from.blue(), to.blue()));
}

QList<QRgb> ShadePalette() {
    QList<QRgb> palette;
    for (int i = 0; i < kFace; ++i) palette << Mix(ShadowColor(), FaceColor(), i, kFace);
    for (int i = 1; i <= kFace; ++i) palette << Mix(FaceColor(), HighlightColor(), i, kFace);
    return palette;
}

}  // namespace

CShadeDib::CShadeDib(QSize size, int granularity) : m_image(size, QImage::Format_Indexed8) {
    if (m_image.isNull()) return;
    m_image.setColorTable(ShadePalette());
    // The shade leaves room for the speckle at both ends of the palette.
    const int range = kHighlight - 2 * granularity;
    for (int y = 0; y < size.height(); ++y) {
        uchar* row = m_image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const int shade = granularity + range * (size.width() - x) / size.width();
            const int noise = QRandomGenerator::global()->bounded(-granularity, granularity + 1);
            row[x] = static_cast<uchar>(shade + noise);
        }
    }
}

void CShadeDib::BlendPalette(const QColor& color, int percent) {
    for (int i = 0; i < m_image.colorCount(); ++i) {
        m_image.setColor(i, Mix(m_image.color(i), color, percent, 100));
    }
}

void CShadeDib::Draw(QPainter& painter, QPoint at) const {
    painter.drawImage(at, m_image);
}
