#include "controls/shade_dib.h"

#include <algorithm>

#include <QPainter>
#include <QRandomGenerator>

#include "controls/painting.h"

namespace {

constexpr int kFace = 128;
constexpr int kHighlight = 255;
constexpr int kScratchDepth = 40;

int Random(int below) {
    return QRandomGenerator::global()->bounded(std::max(below, 1));
}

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

/// Flat in the middle of `length` and steep at its ends; about -127 to 127.
int Bump(int position, int length) {
    const int g = position * kHighlight / length - (kFace - 1);
    return g * g * g / (kFace * kFace);
}

/// The palette index of a pixel before its noise; `v` is the room left for that at both ends.
int Shade(ShadeKind kind, int v, QSize size, int x, int y) {
    constexpr int kWidestBevel = 16;
    const int w = size.width();
    const int h = size.height();
    const int up = h - 1 - y;
    const int range = kHighlight - 2 * v;
    const auto diagonal = [&](int span) { return span / 2 * (w - x) / w + up * (span / 2) / h; };
    const auto bump = [&](int height) { return kFace + height * (kFace - v) / kFace; };
    switch (kind) {
        case ShadeKind::Diagonal: return v + diagonal(range);
        case ShadeKind::Vertical: return v + up * range / h;
        case ShadeKind::Horizontal: return v + range * (w - x) / w;
        case ShadeKind::VerticalBump: return bump(Bump(up, h));
        case ShadeKind::HorizontalBump: return bump(Bump(w - x, w));
        case ShadeKind::SoftBump:
            return std::max(v, std::min(bump(Bump(up, h) + Bump(w - x, w)), kHighlight - v));
        case ShadeKind::HardBump: {
            const int bevel = std::min(w / 6, kWidestBevel);
            if (x < bevel) return kHighlight - v - x * (kFace - v) / bevel;
            if (w - 1 - x < bevel) return v + (w - 1 - x) * (kFace - v) / bevel;
            return kFace + Bump(up, h) * (kFace - 2 * v) / kFace;
        }
        case ShadeKind::Metal: return v + diagonal(range - kScratchDepth);
        case ShadeKind::Noise: break;
    }
    return kFace;
}

void Scratch(QImage& image) {
    constexpr int kScratches = 400;
    constexpr int kLongest = 8;
    for (int i = 0; i < kScratches; ++i) {
        QPoint at(Random(image.width()), Random(image.height()));
        const int depth = Random(kScratchDepth + 1);
        for (int left = Random(kLongest); left >= 0 && image.valid(at); --left) {
            image.setPixel(at, depth);
            at += QPoint(1, -1);
        }
    }
}

}  // namespace

CShadeDib::CShadeDib(QSize size, ShadeKind kind, int granularity)
    : m_image(size, QImage::Format_Indexed8) {
    if (m_image.isNull()) return;
    m_image.setColorTable(ShadePalette());
    m_image.fill(0);
    if (kind == ShadeKind::Metal) Scratch(m_image);
    for (int y = 0; y < size.height(); ++y) {
        uchar* row = m_image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const int noise = Random(2 * granularity) - granularity;
            row[x] = static_cast<uchar>(row[x] + Shade(kind, granularity, size, x, y) + noise);
        }
    }
}

void CShadeDib::BlendPalette(const QColor& color, int percent) {
    for (int i = 0; i < m_image.colorCount(); ++i) {
        m_image.setColor(i, Mix(m_image.color(i), color, std::min(percent, 100), 100));
    }
}

void CShadeDib::Draw(QPainter& painter, QPoint at) const {
    painter.drawImage(at, m_image);
}
