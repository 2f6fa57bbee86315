#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "controls/grid/grid_ctrl.h"
#include "window/convert.h"

namespace {

constexpr QColor kGridLineColor(192, 192, 192);
constexpr int kSmallestLegiblePixels = 11;

/// A cell without its grid lines, which are its last column and its last row of pixels.
QRect FaceOf(const QRect& cell) {
    return cell.adjusted(0, 0, -1, -1);
}

/// The font, made smaller if need be, so that a line with its descenders fits the height.
QFont FittedFont(QFont font, int height) {
    int pixels = QFontInfo(font).pixelSize();
    while (pixels > kSmallestLegiblePixels && QFontMetrics(font).height() > height) {
        font.setPixelSize(--pixels);
    }
    return font;
}

void DrawText(QPainter& painter, const QRect& face, const QString& text, const GridCellLook& look) {
    if (text.isEmpty()) return;
    painter.setFont(look.font);
    const QFontMetrics metrics = painter.fontMetrics();
    // A centred text makes its own margins, and had better give them up than be cut.
    const int margin = look.format.alignment & Qt::AlignHCenter ? 0 : look.margin;
    const QRect area = face.adjusted(margin, 0, -margin, 0);
    const int alignment = static_cast<int>(look.format.alignment);

    if (look.format.wordBreak && area.height() >= 2 * metrics.height()) {
        painter.drawText(area, alignment | Qt::TextWordWrap, text);
    } else {
        painter.drawText(area, alignment | Qt::TextSingleLine,
                         metrics.elidedText(text, Qt::ElideRight, area.width()));
    }
}

}  // namespace

GridCellLook CGridCtrl::LookOf(GridCellId id) const {
    const CGridCell& cell = *Cell(id);
    GridCellLook look = cell.GetLook(GetDefaultCell(cell.IsFixedRow(), cell.IsFixedColumn()));
    look.font = FittedFont(look.font, FaceOf(GetCellRect(id.row, id.column)).height());
    return look;
}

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
    GridCellLook look = LookOf(id);
    if (cell.IsSelected()) {
        look.backColor = palette().color(QPalette::Active, QPalette::Highlight);
        look.textColor = palette().color(QPalette::Active, QPalette::HighlightedText);
    }

    const QRect face = FaceOf(rect);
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
