/*
 * Measures the default look from a font, and fills in from the defaults whatever a cell has not
 * set for itself.
 */
#include "controls/grid/grid_cell.h"

#include <QFontMetrics>

#include "window/convert.h"

void CGridDefaultCell::SetFont(const QFont& font) {
    const QFontMetrics metrics(font);
    m_look.font = font;
    m_look.margin = metrics.horizontalAdvance(' ');
    m_width = metrics.horizontalAdvance(" XXXXXXXXXXXX ");
    // Multiplying first keeps the half: 15 gives 22, where `3 / 2` alone would be 1.
    m_height = metrics.height() * 3 / 2;
}

void CGridDefaultCell::SetColors(const QColor& text, const QColor& back) {
    m_look.textColor = text;
    m_look.backColor = back;
}

// Worked out anew at each call, so changed defaults also reach cells that are already filled.
GridCellLook CGridCell::GetLook(const CGridDefaultCell& defaults) const {
    const GridCellLook& usual = defaults.GetLook();
    return {.format = m_format.value_or(usual.format),
            .textColor = m_textColor ? ToQColor(*m_textColor) : usual.textColor,
            .backColor = m_backColor ? ToQColor(*m_backColor) : usual.backColor,
            .font = m_font.value_or(usual.font),
            .margin = m_margin.value_or(usual.margin)};
}
