/*
 * Scrolls the grid in pixels, with the scroll bars as the source of the position. UpdateScrollBars
 * sets their ranges from the axes and the room there is; the wheel and EnsureVisible then move the
 * bars, and scrollContentsBy copies both values back into the axes. Vertical wheel steps go
 * through triggerAction, so they get the whole-line step of SetupScrollBar.
 */
#include <algorithm>

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include "controls/grid/grid_ctrl.h"
#include "controls/grid/grid_title_tip.h"

namespace {

bool NeedsBar(const GridAxis& axis, int viewExtent) {
    return axis.TotalExtent() > viewExtent;
}

void SizeBar(QScrollBar& bar, const GridAxis& axis, int viewExtent, bool needed) {
    bar.setPageStep(needed ? viewExtent - axis.FixedExtent() : 0);
    bar.setRange(0, needed ? axis.TotalExtent() - viewExtent : 0);
}

Qt::ScrollBarPolicy Policy(bool shown) {
    return shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
}

}  // namespace

void CGridCtrl::SetupScrollBar(QScrollBar* bar, const GridAxis& axis) {
    bar->setSingleStep(m_normalDefault.GetHeight());
    // Positions are pixels, but a single step is a whole row or column, whatever its size.
    connect(bar, &QScrollBar::actionTriggered, this, [bar, &axis](int action) {
        if (action != QScrollBar::SliderSingleStepAdd &&
            action != QScrollBar::SliderSingleStepSub) {
            return;
        }
        // Qt emits actionTriggered before it turns the slider position into the value, so setting
        // the position here replaces the step it would have made.
        const int first = axis.FirstInView();
        if (action == QScrollBar::SliderSingleStepSub) {
            bar->setSliderPosition(axis.PositionOf(axis.Neighbour(first, -1)));
        } else if (axis.Has(first)) {
            // A line of size zero takes no pixels, so a step past it alone would not move the
            // view.
            const int shown = axis.Size(first) > 0 ? first : axis.Neighbour(first, 1);
            bar->setSliderPosition(axis.PositionOf(shown + 1));
        }
    });
}

void CGridCtrl::UpdateScrollBars() {
    const QSize area = contentsRect().size();
    // Once the fixed lines fill the area nothing is left to scroll, and the page step would fall
    // to zero or below.
    const bool hasRoom =
        m_rows.FixedExtent() < area.height() && m_columns.FixedExtent() < area.width();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();

    // Each bar takes room, and so may make the other one necessary.
    bool vertical = hasRoom && NeedsBar(m_rows, area.height());
    const bool horizontal = hasRoom && NeedsBar(m_columns, area.width() - vertical * barWidth);
    const int height = area.height() - horizontal * barHeight;
    // Only a horizontal bar can change this second answer, so the horizontal one stays valid. With
    // 15-pixel bars in an area of 200 x 100, columns of 210 and rows of 95 need no vertical bar at
    // first; the horizontal one leaves 85, and then both are shown.
    vertical = hasRoom && NeedsBar(m_rows, height);

    SizeBar(*verticalScrollBar(), m_rows, height, vertical);
    SizeBar(*horizontalScrollBar(), m_columns, area.width() - vertical * barWidth, horizontal);
    // Setting a policy lays the bars out again even when it is the same one.
    if (verticalScrollBarPolicy() != Policy(vertical)) setVerticalScrollBarPolicy(Policy(vertical));
    if (horizontalScrollBarPolicy() != Policy(horizontal)) {
        setHorizontalScrollBarPolicy(Policy(horizontal));
    }
}

void CGridCtrl::EnsureVisible(int row, int column) {
    if (!IsInTable({row, column})) return;
    horizontalScrollBar()->setValue(m_columns.PositionShowing(column, viewport()->width()));
    verticalScrollBar()->setValue(m_rows.PositionShowing(row, viewport()->height()));
}

void CGridCtrl::scrollContentsBy(int, int) {
    m_rows.SetPosition(verticalScrollBar()->value());
    m_columns.SetPosition(horizontalScrollBar()->value());
    m_titleTip->Hide();
    Refresh();
    EndEditing();
}

void CGridCtrl::resizeEvent(QResizeEvent*) {
    UpdateScrollBars();
    EndEditing();
}

void CGridCtrl::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (std::abs(delta.x()) > std::abs(delta.y())) return QAbstractScrollArea::wheelEvent(event);

    const int linesPerNotch = QApplication::wheelScrollLines();
    const bool byPages = linesPerNotch < 0;
    // The rest carries partial notches over to the next event. At 3 lines a notch, a delta of 50
    // makes 150: one step, with 30 kept. Both divisions round towards zero, so the rest keeps its
    // sign.
    m_wheelRest += delta.y() * (byPages ? 1 : linesPerNotch);
    const int steps = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest %= QWheelEvent::DefaultDeltasPerStep;

    const auto up = byPages ? QScrollBar::SliderPageStepSub : QScrollBar::SliderSingleStepSub;
    const auto down = byPages ? QScrollBar::SliderPageStepAdd : QScrollBar::SliderSingleStepAdd;
    for (int i = 0; i < std::abs(steps); ++i) {
        verticalScrollBar()->triggerAction(steps > 0 ? up : down);
    }
}
