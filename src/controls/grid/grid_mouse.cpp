#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "controls/grid/grid_ctrl.h"
#include "controls/grid/grid_title_tip.h"
#include "window/convert.h"

namespace {

constexpr int kAutoScrollMs = 25;

/// Scrolls one line towards a coordinate that lies outside the scrolling lines in view. Returns
/// the nearest coordinate that lies on one of them.
int ScrollTowards(int coordinate, QScrollBar& bar, const GridAxis& axis, int viewExtent) {
    if (coordinate >= viewExtent) bar.triggerAction(QScrollBar::SliderSingleStepAdd);
    if (coordinate < axis.FixedExtent()) bar.triggerAction(QScrollBar::SliderSingleStepSub);
    const int end = std::min(viewExtent, axis.End(axis.Count() - 1));
    return std::max(axis.FixedExtent(), std::min(coordinate, end - 1));
}

}  // namespace

void CGridCtrl::SetMouseMode(MouseMode mode) {
    m_mouseMode = mode;
    if (mode == MouseMode::SelectingCells) {
        m_autoScroll.Start(kAutoScrollMs);
    } else {
        m_autoScroll.Stop();
    }
}

void CGridCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonDown(event->pos(), event->modifiers());
}

void CGridCtrl::OnLButtonDown(QPoint point, Qt::KeyboardModifiers modifiers) {
    setFocus(Qt::MouseFocusReason);
    EndEditing();
    SetMouseMode(MouseMode::None);
    m_pressPoint = m_lastMousePoint = point;
    const GridCellId id = m_pressedCell = CellFromPoint(point);
    if (!IsInTable(id)) return;

    const bool control = modifiers & Qt::ControlModifier;
    if (!(modifiers & Qt::ShiftModifier)) {
        m_selectionStart = id;
    } else if (!IsInTable(m_selectionStart)) {
        m_selectionStart = m_focusCell;
    }

    const bool selected = IsCellSelected(id.row, id.column);
    if (id == m_focusCell && !control && IsCellEditable(id.row, id.column)) {
        SetMouseMode(MouseMode::ReadyToEdit);
    } else if (selected && control) {
        SetFocusCell(id.row, id.column);
        SelectCells(id, false);
    } else if (selected && m_dragAndDrop) {
        SetMouseMode(MouseMode::ReadyToDrag);
    } else if (!IsScrollingCell(id)) {
        SetFocusCell(-1, -1);
    } else {
        SetFocusCell(id.row, id.column);
        NotifyOwner(id, GridNotifyCode::SelectionChanging);
        m_previousSelection = control ? m_selection : std::set<GridCellId>();
        SelectCells(id);
        SetMouseMode(MouseMode::SelectingCells);
    }
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = m_lastMousePoint = event->pos();
    if (!(event->buttons() & Qt::LeftButton)) {
        // The release never comes when the press ended an edit and the parent showed a box.
        SetMouseMode(MouseMode::None);
        if (event->buttons() == Qt::NoButton) ShowTitleTip(point);
    } else if (m_mouseMode == MouseMode::SelectingCells) {
        if (viewport()->rect().contains(point)) ExtendSelectionTo(point);
    } else if (m_mouseMode == MouseMode::ReadyToEdit || m_mouseMode == MouseMode::ReadyToDrag) {
        if ((point - m_pressPoint).manhattanLength() < QApplication::startDragDistance()) return;
        SetMouseMode(MouseMode::ReadyToDrag);
        OnBeginDrag();
    }
}

void CGridCtrl::ExtendSelectionTo(QPoint point) {
    const GridCellId id = CellFromPoint(point, false);
    if (!IsInTable(id) || id == m_focusCell) return;
    SelectCells(id);
    SetFocusCell(id.row, id.column);
}

void CGridCtrl::ScrollTowardsPointer() {
    if (!IsInTable(m_focusCell)) return;
    const QSize view = viewport()->size();
    const QPoint fixedCorner(m_columns.FixedExtent(), m_rows.FixedExtent());
    if (QRect(fixedCorner, viewport()->rect().bottomRight()).contains(m_lastMousePoint)) return;
    ExtendSelectionTo(
        {ScrollTowards(m_lastMousePoint.x(), *horizontalScrollBar(), m_columns, view.width()),
         ScrollTowards(m_lastMousePoint.y(), *verticalScrollBar(), m_rows, view.height())});
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonUp();
    if (event->button() == Qt::RightButton) OnRButtonUp(event->pos());
}

void CGridCtrl::OnLButtonUp() {
    const MouseMode mode = m_mouseMode;
    SetMouseMode(MouseMode::None);
    if (mode == MouseMode::ReadyToEdit) {
        OnEditCell(m_focusCell, EditStart::CaretAtEnd);
    } else if (mode == MouseMode::ReadyToDrag) {
        NotifyOwner(m_pressedCell, GridNotifyCode::Click);
        NotifyOwner(m_pressedCell, GridNotifyCode::SelectionChanging);
        ResetSelectedRange();
        NotifyOwner(m_pressedCell, GridNotifyCode::SelectionChanged);
    } else {
        NotifyOwner(m_focusCell, GridNotifyCode::SelectionChanged);
        NotifyOwner(m_pressedCell, GridNotifyCode::Click);
    }
    if (IsInTable(m_pressedCell)) {
        QMetaObject::invokeMethod(this, &CGridCtrl::Clicked, Qt::QueuedConnection);
    }
}

void CGridCtrl::OnRButtonUp(QPoint point) {
    EndEditing();
    const GridCellId id = CellFromPoint(point);
    if (IsInTable(id)) SetFocusCell(id.row, id.column);
    NotifyOwner(IsInTable(id) ? id : GridCellId{}, GridNotifyCode::RightClick);
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    const GridCellId id = CellFromPoint(event->pos());
    if (event->button() != Qt::LeftButton || !IsInTable(id)) return;
    if (IsScrollingCell(id)) {
        // The first click has cleared the focus cell if it fell on a selection.
        SetFocusCell(id.row, id.column);
        OnEditCell(id, EditStart::CaretAtEnd);
    }
    NotifyOwner(id, GridNotifyCode::DoubleClick);
}

bool CGridCtrl::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) m_titleTip->Hide();
    return QAbstractScrollArea::viewportEvent(event);
}

void CGridCtrl::ShowTitleTip(QPoint point) {
    const GridCellId id = CellFromPoint(point);
    const CGridCell* cell = Cell(id);
    if (!cell || (IsEditing() && id == m_focusCell)) return m_titleTip->Hide();
    m_titleTip->Show(GetCellRect(id.row, id.column), ToQString(cell->GetText()), LookOf(id).font);
}
