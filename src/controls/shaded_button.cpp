#include "controls/shaded_button.h"

#include "controls/painting.h"
#include "window/convert.h"

void CShadedButton::SetShadeStyle(const ShadeStyle& style) {
    m_style = style;
    BuildSurfaces();
    update();
}

QSize CShadedButton::sizeHint() const {
    constexpr QSize kUsualSize(80, 26);
    return CHoverButton::sizeHint().expandedTo(kUsualSize);
}

void CShadedButton::BuildSurfaces() {
    m_normal = CShadeDib(size(), m_style.kind, m_style.granularity);
    m_normal.BlendPalette(ToQColor(m_style.color), m_style.coloringPercent);
    m_highlighted = m_normal;
    m_highlighted.BlendPalette(HighlightColor(), m_style.highlightPercent);
}

void CShadedButton::DrawBackground(QPainter& painter) {
    if (m_normal.Size() != size()) BuildSurfaces();
    if (IsHovered()) {
        m_highlighted.Draw(painter, isDown() ? QPoint(1, 1) : QPoint(0, 0));
    } else {
        m_normal.Draw(painter, {0, 0});
    }
}
