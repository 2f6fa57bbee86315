#include <utility>

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPointer>

#include "controls/grid/grid_ctrl.h"

namespace {

/// Accepts as a copy with Ctrl and as a move without, if the source allows a move.
void AcceptDrop(QDropEvent& event) {
    const bool move =
        !(event.modifiers() & Qt::ControlModifier) && (event.possibleActions() & Qt::MoveAction);
    event.setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
    event.accept();
}

}  // namespace

void CGridCtrl::OnBeginDrag() {
    auto data = m_dragAndDrop ? CopySelectionToDataSource() : nullptr;
    if (!data) return;
    NotifyOwner(GetSelectedCellRange().First(), GridNotifyCode::BeginDrag);
    SetMouseMode(MouseMode::Dragging);

    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    // The event loop runs during the drag, and a page may rebuild its grid meanwhile.
    const QPointer<CGridCtrl> alive(this);
    const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    if (!alive) return;
    SetMouseMode(MouseMode::None);
    // A drop into this grid has left nothing selected, so a drag inside one grid always copies.
    if (result == Qt::MoveAction) ClearSelectedText();
}

void CGridCtrl::SetDropCell(GridCellId id) {
    SetStateBits(std::exchange(m_dropCell, id), kCellDropHighlighted, false);
    SetStateBits(id, kCellDropHighlighted, true);
    Refresh();
}

void CGridCtrl::dragEnterEvent(QDragEnterEvent* event) {
    if (!m_dragAndDrop || !m_editable || !event->mimeData()->hasText()) return event->ignore();
    dragMoveEvent(event);
    // Refusing here, over a read-only cell, would keep the drag from all the other cells too.
    event->accept();
}

void CGridCtrl::dragMoveEvent(QDragMoveEvent* event) {
    const GridCellId id = CellFromPoint(event->position().toPoint(), false);
    const bool welcome =
        m_dragAndDrop && event->mimeData()->hasText() && IsCellEditable(id.row, id.column);
    SetDropCell(welcome ? id : GridCellId{});
    if (welcome) {
        AcceptDrop(*event);
    } else {
        event->ignore();
    }
}

void CGridCtrl::dragLeaveEvent(QDragLeaveEvent*) {
    SetDropCell({});
}

void CGridCtrl::dropEvent(QDropEvent* event) {
    const GridCellId target = m_dropCell;
    SetDropCell({});
    EndEditing();
    if (PasteText(target, event->mimeData(), false)) {
        AcceptDrop(*event);
    } else {
        event->ignore();
    }
}
