/*
 * Paints a box of lines with a gap in the top edge where the caption stands. The setters store
 * their value and ask for a repaint; SetLineWidth also moves the contents margins, so that a
 * layout stays inside the lines. paintEvent measures the caption once and uses the same rectangle
 * for the lines and the text, so gap and caption match.
 */
#include "controls/group_frame.h"

#include <QPainter>

#include "controls/painting.h"
#include "window/convert.h"

namespace {
constexpr int kCaptionMargin = 8;
constexpr int kCaptionPoints = 8;
}  // namespace

// The added spaces are measured with the caption and keep the line ends off its letters. The
// caption font is copied here, so a later setFont does not reach it.
CGroupFrame::CGroupFrame(QWidget* parent, const QString& caption, Qt::Alignment captionAlignment)
    : QWidget(parent),
      m_caption(' ' + caption + ' '),
      m_alignment(captionAlignment),
      m_captionFont(font()) {
    m_captionFont.setPointSize(kCaptionPoints);
    SetLineWidth(m_lineWidth);
}

void CGroupFrame::SetLineColors(std::optional<Color> first, std::optional<Color> second) {
    m_firstColor = first;
    m_secondColor = second;
    update();
}

void CGroupFrame::SetLineWidth(int width) {
    m_lineWidth = width;
    setContentsMargins(width, fontMetrics().height() / 2 + width, width, width);
    update();
}

void CGroupFrame::SetCaptionColor(Color color) {
    m_captionColor = color;
    update();
}

void CGroupFrame::SetFrameStyle(Style style) {
    m_style = style;
    update();
}

QRect CGroupFrame::CaptionRect() const {
    QRect caption({0, 0}, QFontMetrics(m_captionFont).size(Qt::TextSingleLine, m_caption));
    caption.moveCenter({width() / 2, fontMetrics().height() / 2 - 1});
    if (m_alignment & Qt::AlignLeft) caption.moveLeft(kCaptionMargin);
    if (m_alignment & Qt::AlignRight) caption.moveRight(rect().right() - kCaptionMargin);
    return caption;
}

void CGroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = CaptionRect();
    DrawLines(painter, caption);
    painter.setFont(m_captionFont);
    if (isEnabled()) {
        painter.setPen(ToQColor(m_captionColor));
        painter.drawText(caption, Qt::AlignCenter, m_caption);
    } else {
        DrawEmbossedText(painter, caption, Qt::AlignCenter, m_caption);
    }
}

void CGroupFrame::DrawLines(QPainter& painter, const QRect& caption) const {
    const int w = m_lineWidth;
    // A widget cannot draw beyond its edges, so the lines move in until they are whole.
    const int inset = w / 2 + (m_style == Style::Double ? w : 0);
    // With a double line of width 5 the inset is 7: the outer box runs at 2, and its pen covers
    // pixels 0 to 4.
    const int l = inset;
    const int r = rect().right() - inset;
    const int b = rect().bottom() - inset;
    const int y = std::max(caption.center().y(), inset);
    const int x1 = caption.left();
    const int x2 = caption.right() + 1;

    const auto usePen = [&](std::optional<Color> own, const QColor& standard) {
        const QColor color = own && isEnabled() ? ToQColor(*own) : standard;
        painter.setPen(QPen(color, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    };
    const auto draw = [&](const QPolygon& points) { painter.drawPolyline(points); };
    const auto drawOpenBox = [&](int left, int top, int right, int bottom) {
        // Goes from the caption's left end round the box to its right end, leaving the gap open.
        draw({{x1, top}, {left, top}, {left, bottom}, {right, bottom}, {right, top}, {x2, top}});
    };

    usePen(m_firstColor, ShadowColor());
    const int relief = m_style == Style::ThreeDimensional ? w : 0;
    drawOpenBox(l, y, r - relief, b - relief);
    usePen(m_secondColor, HighlightColor());
    if (m_style == Style::Double) drawOpenBox(l - w, y - w, r + w, b + w);
    if (m_style == Style::ThreeDimensional) {
        // The highlight runs one width to the right of and below each shadow line, which makes the
        // box look etched; the shadow box gave up that width at its right and bottom.
        draw({{x1, y + w}, {l + w, y + w}, {l + w, b - 2 * w}});
        draw({{l + w, b}, {r, b}, {r, y + w}});
        draw({{r - 2 * w, y + w}, {x2, y + w}});
    }
}

CGroupFrame* NewBlueFrame(QWidget* parent) {
    auto* frame = new CGroupFrame(parent);
    frame->setObjectName("groupFrame");
    frame->SetCaptionColor({200, 0, 0});
    // A single line does not use the second colour.
    frame->SetLineColors(Color{60, 60, 200}, std::nullopt);
    frame->SetLineWidth(5);
    frame->SetFrameStyle(CGroupFrame::Style::Single);
    return frame;
}
