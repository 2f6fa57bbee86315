/*
 * Draws a text label into a raw BGR frame in place. The text becomes glyph outlines, the outlines
 * become an image of white text on a grey plate, and that image is kept in a map by text and
 * style, so a repeated call only moves the plate inside the frame and copies it there.
 */
#include "imports/scrivane/scrivane.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kBytesPerPixel = 3;
constexpr float kPixelsPerPoint = 96.0f / 72.0f;

// Thickens the strokes enough to survive a window that shows the frame reduced.
constexpr qreal kEmboldening = 0.5;

QPainterPath GlyphOutlines(std::string_view text, const LabelStyle& style) {
    // Points become pixels at 96 to the inch: 12 points give 16 pixels, and a spacing of 0.25 then
    // adds 4 pixels between characters.
    const float pixels = style.fontSize * kPixelsPerPoint;
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(qRound(pixels));
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.spacing * pixels);
    QPainterPath glyphs;
    glyphs.addText(0, 0, font, QString::fromUtf8(text.data(), std::ssize(text)));
    return glyphs;
}

QImage RenderLabel(std::string_view text, const LabelStyle& style) {
    const QPainterPath glyphs = GlyphOutlines(text, style);
    if (glyphs.isEmpty()) return {};
    // The outlines start at the origin on the baseline, so the plate's top is normally negative;
    // the painter is shifted by its corner below to bring it to (0, 0).
    const QRect plate = glyphs.boundingRect().toAlignedRect() + (QMargins() + style.margin);
    QImage label(plate.size(), QImage::Format_RGB32);
    label.fill(QColor::fromHsvF(0, 0, style.plateGrey / 100));

    QPainter painter(&label);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-plate.topLeft());
    painter.setPen(QPen(Qt::white, kEmboldening));
    painter.setBrush(Qt::white);
    painter.drawPath(glyphs);
    return label;
}

const QImage& CachedLabel(std::string_view text, const LabelStyle& style) {
    static std::map<std::pair<std::string, LabelStyle>, QImage> labels;
    // Blank text is stored as a null image, which draws nothing.
    const auto [entry, isNew] = labels.try_emplace({std::string(text), style});
    if (isNew) entry->second = RenderLabel(text, style);
    return entry->second;
}

int KeepInside(int position, int length, int room) {
    // A label 100 wide at 600 in a room of 640 moves to 540. One longer than the room starts at 0
    // and is clipped at the far end.
    return std::clamp(position, 0, std::max(room - length, 0));
}

}  // namespace

void DrawFrameLabel(std::uint8_t* frame, int width, int height, std::string_view text, int x, int y,
                    const LabelStyle& style) {
    // The image wraps the caller's memory, so painting changes the frame itself. The row length is
    // given because rows are packed, while QImage would otherwise expect them padded to 4 bytes.
    QImage picture(frame, width, height, qsizetype{width} * kBytesPerPixel, QImage::Format_BGR888);
    if (picture.isNull()) return;
    const QImage& label = CachedLabel(text, style);
    QPainter(&picture).drawImage(KeepInside(x, label.width(), width),
                                 KeepInside(y, label.height(), height), label);
}
