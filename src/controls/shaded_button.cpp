#include "controls/shaded_button.h"

#include "controls/painting.h"

namespace {
constexpr int kGranularity = 8;
constexpr int kHighlightPercent = 20;
constexpr int kTintPercent = 5;
constexpr QColor kTint(55, 55, 255);
}  // namespace

QSize CShadedButton::sizeHint() const {
    constexpr QSize kUsualSize(80, 26);
    return CHoverButton::sizeHint().expandedTo(kUsualSize);
}

void CShadedButton::BuildSurfaces() {
    m_normal = CShadeDib(size(), kGranularity);
    m_normal.BlendPalette(kTint, kTintPercent);
    m_highlighted = m_normal;
    m_highlighted.BlendPalette(HighlightColor(), kHighlightPercent);
}

void CShadedButton::DrawBackground(QPainter& painter) {
    if (m_normal.Size() != size()) BuildSurfaces();
    if (IsHovered()) {
        m_highlighted.Draw(painter, isDown() ? QPoint(1, 1) : QPoint(0, 0));
    } else {
        m_normal.Draw(painter, {0, 0});
    }
}
