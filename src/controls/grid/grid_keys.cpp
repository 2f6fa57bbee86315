#include <algorithm>

#include <QKeyEvent>
#include <QScrollBar>

#include "controls/grid/grid_ctrl.h"

namespace {

bool StartsEdit(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return true;
    if (key.key() == Qt::Key_Backspace) return true;
    return !key.text().isEmpty() && key.text().front().category() != QChar::Other_Control;
}

}  // namespace

CGridCtrl::Command CGridCtrl::CommandFor(const QKeyEvent& key) {
    if (key.modifiers() & Qt::ControlModifier) {
        switch (key.key()) {
            case Qt::Key_C:
            case Qt::Key_Insert: return &CGridCtrl::OnEditCopy;
            case Qt::Key_X: return &CGridCtrl::OnEditCut;
            case Qt::Key_V: return &CGridCtrl::OnEditPaste;
            case Qt::Key_A: return &CGridCtrl::OnEditSelectAll;
        }
    }
    if (key.key() == Qt::Key_Insert && (key.modifiers() & Qt::ShiftModifier)) {
        return &CGridCtrl::OnEditPaste;
    }
    return key.key() == Qt::Key_Delete ? &CGridCtrl::ClearSelectedText : nullptr;
}

bool CGridCtrl::event(QEvent* event) {
    const bool isKey =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!isKey || !IsInTable(m_focusCell)) return QAbstractScrollArea::event(event);

    // These keys would otherwise go to the menu's shortcuts or move the focus to the next control.
    const auto& key = static_cast<QKeyEvent&>(*event);
    const bool taken = event->type() == QEvent::ShortcutOverride
                           ? CommandFor(key) != nullptr
                           : IsTab(key.key()) && !(key.modifiers() & Qt::ControlModifier) &&
                                 Navigate(key.key(), key.modifiers());
    if (!taken) return QAbstractScrollArea::event(event);
    event->accept();
    return true;
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
    if (!IsInTable(m_focusCell) || IsTab(event->key())) {
        event->ignore();
    } else if (const Command command = CommandFor(*event)) {
        (this->*command)();
    } else if (event->key() == Qt::Key_F2) {
        OnEditCell(m_focusCell, EditStart::CaretAtEnd);
    } else if (StartsEdit(*event) && m_mouseMode == MouseMode::None) {
        StartEditByKey(*event);
    } else if (!Navigate(event->key(), event->modifiers())) {
        event->ignore();
    }
}

/// Moves the focus cell as the key asks. False for any other key, and for Tab at the table's end.
bool CGridCtrl::Navigate(int key, Qt::KeyboardModifiers modifiers) {
    if (!IsInTable(m_focusCell)) return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    GridCellId to = m_focusCell;
    switch (key) {
        case Qt::Key_Left: to.column = m_columns.Neighbour(to.column, -1); break;
        case Qt::Key_Right: to.column = m_columns.Neighbour(to.column, 1); break;
        case Qt::Key_Up: to.row = m_rows.Neighbour(to.row, -1); break;
        case Qt::Key_Down: to.row = m_rows.Neighbour(to.row, 1); break;
        case Qt::Key_PageUp: to.row = ScrollPage(-1); break;
        case Qt::Key_PageDown: to.row = ScrollPage(1); break;
        case Qt::Key_Home:
            to = {control ? m_rows.FirstShown() : to.row, m_columns.FirstShown()};
            break;
        case Qt::Key_End:
            to = {control ? m_rows.LastShown() : to.row, m_columns.LastShown()};
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            to = TabTarget(shift || key == Qt::Key_Backtab ? -1 : 1);
            if (to == m_focusCell) return false;
            break;
        default: return false;
    }
    if (to != m_focusCell && IsScrollingCell(to)) MoveFocusTo(to, shift && !IsTab(key));
    EnsureVisible(to.row, to.column);
    return true;
}

GridCellId CGridCtrl::TabTarget(int step) const {
    const int column = m_columns.Neighbour(m_focusCell.column, step);
    if (column != m_focusCell.column) return {m_focusCell.row, column};
    const int row = m_rows.Neighbour(m_focusCell.row, step);
    if (row == m_focusCell.row) return m_focusCell;
    return {row, step > 0 ? m_columns.FirstShown() : m_columns.LastShown()};
}

/// Scrolls a page down (1) or up (-1) and returns the row that the focus moves to with it.
int CGridCtrl::ScrollPage(int step) {
    const int top = m_rows.FirstInView();
    verticalScrollBar()->triggerAction(step > 0 ? QScrollBar::SliderPageStepAdd
                                                : QScrollBar::SliderPageStepSub);
    const int moved = m_rows.FirstInView() - top;
    if (moved == 0) return step > 0 ? m_rows.LastShown() : m_rows.FirstShown();
    return std::clamp(m_focusCell.row + moved, GetFixedRowCount(), GetRowCount() - 1);
}

void CGridCtrl::MoveFocusTo(GridCellId id, bool extendSelection) {
    if (m_mouseMode == MouseMode::None) {
        m_previousSelection.clear();
        if (!extendSelection) {
            m_selectionStart = id;
        } else if (!IsInTable(m_selectionStart)) {
            m_selectionStart = m_focusCell;
        }
        NotifyOwner(id, GridNotifyCode::SelectionChanging);
        SelectCells(id);
        NotifyOwner(id, GridNotifyCode::SelectionChanged);
    }
    SetFocusCell(id.row, id.column);
}
