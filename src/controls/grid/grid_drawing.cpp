#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "controls/grid/grid_ctrl.h"
#include "window/convert.h"

namespace {

constexpr QColor kGridLineColor(192, 192, 192);

void DrawText(QPainter& painter, const QRect& face, const QString& text, const GridCellLook& look) {
    if (text.isEmpty()) return;
    painter.setFont(look.font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect area = face.adjusted(look.margin, 0, -look.margin, 0);
    Qt::Alignment alignment = look.format.alignment;

    if (look.format.wordBreak && area.height() >= 2 * metrics.height()) {
        painter.drawText(area, static_cast<int>(alignment) | Qt::TextWordWrap, text);
        return;
    }
    // In a row lower than a line, only the blank space above and below the glyphs may be lost.
    if (area.height() < metrics.height()) {
        alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }
    painter.drawText(area, static_cast<int>(alignment) | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideRight, area.width(), Qt::TextSingleLine));
}

}  // namespace

void CGridCtrl::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Active, QPalette::Dark));

    const GridCellRange view = GetVisibleScrollRange();
    const int lastFixedRow = GetFixedRowCount() - 1;
    const int lastFixedColumn = GetFixedColumnCount() - 1;
    DrawPane(painter, view, event->rect());
    DrawPane(painter, {view.minRow, 0, view.maxRow, lastFixedColumn}, event->rect());
    DrawPane(painter, {0, view.minColumn, lastFixedRow, view.maxColumn}, event->rect());
    DrawPane(painter, {0, 0, lastFixedRow, lastFixedColumn}, event->rect());
}

/// Draws cells that scroll together. A merged range is drawn whole, cut off at the pane's edges.
void CGridCtrl::DrawPane(QPainter& painter, const GridCellRange& pane, const QRect& dirty) const {
    if (!pane.IsValid()) return;
    painter.setClipRect(GetCellRangeRect(pane) & dirty);
    pane.ForEach([&](GridCellId id) {
        const GridCellRange shown = ShownRange(id);
        const GridCellId firstInPane{std::max(shown.minRow, pane.minRow),
                                     std::max(shown.minColumn, pane.minColumn)};
        if (id == firstInPane) DrawCell(painter, shown.First());
    });
}

void CGridCtrl::DrawCell(QPainter& painter, GridCellId id) const {
    const QRect rect = GetCellRect(id.row, id.column);
    if (rect.isEmpty()) return;
    const CGridCell& cell = *Cell(id);
    GridCellLook look = LookOf(cell);
    if (cell.IsSelected()) {
        look.backColor = palette().color(QPalette::Active, QPalette::Highlight);
        look.textColor = palette().color(QPalette::Active, QPalette::HighlightedText);
    }

    // The last column and the last row of a cell's pixels are its grid lines.
    const QRect face = rect.adjusted(0, 0, -1, -1);
    painter.fillRect(rect, kGridLineColor);
    painter.fillRect(face, look.backColor);
    if (cell.IsFixed()) {
        const bool sunken = id.row == m_focusCell.row || id.column == m_focusCell.column;
        qDrawShadePanel(&painter, rect, palette(), sunken);
    }

    painter.setPen(look.textColor);
    if (cell.IsFocused() || cell.IsDropHighlighted()) painter.drawRect(face.adjusted(0, 0, -1, -1));
    const bool composing = id == m_focusCell && !m_composition.isEmpty();
    if (composing) look.font.setUnderline(true);
    DrawText(painter, face, composing ? m_composition : ToQString(cell.GetText()), look);
}
