/*
 * Draws a push button by hand in three pairs of background and text colours: lit, focused and
 * normal. event() follows the mouse and repaints when the hover changes; paintEvent then draws
 * background, border, icon and caption in that order, and the icon leaves the rest of the area to
 * the caption. CRoundedButton replaces only the background and border steps.
 */
#include "controls/hover_button.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "controls/painting.h"
#include "window/convert.h"

namespace {
constexpr QSize kIconSize(32, 32);
constexpr int kImageMargin = 3;
constexpr int kTextMargin = 8;
constexpr QPoint kPressedOffset(1, 1);
constexpr int kCornerRadius = 4;
}  // namespace

CHoverButton::CHoverButton(const QString& text, const char* name, QWidget* parent)
    : QPushButton(text, parent) {
    setObjectName(name);
    setIconSize(kIconSize);
    // Without tracking, moves arrive only while a mouse button is held, and event() could not
    // light the button.
    setMouseTracking(true);
    const QColor ink = palette().color(QPalette::Active, QPalette::ButtonText);
    // The order must follow ColorRole, which indexes this array.
    m_colors = {FaceColor(), ink, FaceColor(), ink, FaceColor(), ink};
}

void CHoverButton::SetColor(ColorRole role, Color color) {
    m_colors[role] = ToQColor(color);
    update();
}

void CHoverButton::OffsetColor(ColorRole role, int offset) {
    QColor& color = m_colors[role];
    const auto [least, most] = std::minmax({color.red(), color.green(), color.blue()});
    // Limits the offset by the extreme channels, so the differences between them survive: (200,
    // 100, 50) plus 80 becomes (255, 155, 105), and minus 80 becomes (150, 50, 0).
    const int amount = std::clamp(offset, -least, 255 - most);
    color.setRgb(color.red() + amount, color.green() + amount, color.blue() + amount);
    update();
}

void CHoverButton::SetFlatBorder(bool drawn) {
    m_drawBorder = drawn;
    update();
}

void CHoverButton::SetIcon(const QIcon& icon, const QIcon& resting) {
    m_restingIcon = resting;
    setIcon(icon);
}

QSize CHoverButton::sizeHint() const {
    const QSize image = icon().isNull() ? QSize(0, 0) : iconSize();
    const int caption =
        text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + 2 * kTextMargin;
    return QSize(image.width() + caption, std::max(image.height(), fontMetrics().height())) +
           2 * QSize(kImageMargin, kImageMargin);
}

QSize CHoverButton::minimumSizeHint() const {
    return sizeHint();
}

QColor CHoverButton::BackColor() const {
    return m_colors[IsLit() ? LitBack : hasFocus() ? FocusedBack : NormalBack];
}

bool CHoverButton::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            // With the left button held a move can end the hover but not start it, so a drag that
            // leaves and comes back is lit by isDown() alone.
            if (isEnabled() && (m_hovered || !move->buttons().testFlag(Qt::LeftButton))) {
                SetHovered(rect().contains(move->pos()));
            }
            break;
        }
        // The light must also go out when no further move may come, or when moves are ignored
        // because the button is disabled.
        case QEvent::Leave:
        case QEvent::FocusOut:
        case QEvent::WindowDeactivate:
        case QEvent::EnabledChange:
        case QEvent::Hide: SetHovered(false); break;
        default: break;
    }
    return QPushButton::event(event);
}

void CHoverButton::SetHovered(bool hovered) {
    if (hovered == m_hovered) return;
    m_hovered = hovered;
    update();
}

void CHoverButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawBackground(painter);
    DrawBorder(painter);
    QRect area = isDown() ? rect().translated(kPressedOffset) : rect();
    if (!icon().isNull()) area = DrawIcon(painter, area);
    DrawCaption(painter, area);
}

void CHoverButton::DrawBackground(QPainter& painter) {
    painter.fillRect(rect(), BackColor());
}

void CHoverButton::DrawBorder(QPainter& painter) {
    if (!m_drawBorder) return;
    // Swapping light and shadow makes a pressed button look sunken. The press is tested first
    // because the mouse is usually over the button then too.
    if (isDown()) {
        Draw3dRect(painter, rect(), ShadowColor(), HighlightColor());
    } else if (m_hovered) {
        Draw3dRect(painter, rect(), HighlightColor(), ShadowColor());
    }
}

QRect CHoverButton::DrawIcon(QPainter& painter, QRect area) {
    const QSize spare = area.size() - iconSize();
    // In a 100 x 38 button with a text, a 32 x 32 icon lies at (3, 3) and the caption area begins
    // at 35.
    const QPoint offset(text().isEmpty() ? spare.width() / 2 : kImageMargin, spare.height() / 2);
    const QRect place(area.topLeft() + offset, iconSize());
    const QIcon shown = IsLit() || m_restingIcon.isNull() ? icon() : m_restingIcon;
    shown.paint(&painter, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    area.setLeft(place.right() + 1);
    return area;
}

void CHoverButton::DrawCaption(QPainter& painter, const QRect& area) {
    constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (!isEnabled()) {
        DrawEmbossedText(painter, area, kFlags, text());
        return;
    }
    painter.setPen(m_colors[IsLit() ? LitText : hasFocus() ? FocusedText : NormalText]);
    painter.drawText(area, kFlags, text());
}

void CRoundedButton::SetRounded(bool rounded) {
    m_rounded = rounded;
    update();
}

void CRoundedButton::DrawBackground(QPainter& painter) {
    if (!IsLit()) {
        CHoverButton::DrawBackground(painter);
        return;
    }
    const int radius = m_rounded ? kCornerRadius : 0;
    painter.setPen(Qt::black);
    painter.setBrush(BackColor());
    // The outline reaches one pixel past the rectangle's width and height, so the rectangle is
    // made one smaller to keep it whole.
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), radius, radius);
}
