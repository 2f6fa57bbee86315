#include <utility>

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "controls/grid/grid_cell_edit.h"
#include "controls/grid/grid_ctrl.h"
#include "controls/grid/grid_title_tip.h"
#include "window/convert.h"
#include "window/messages.h"

bool CGridCtrl::IsCellEditable(int row, int column) const {
    const CGridCell* cell = GetCell(row, column);
    return m_editable && cell && !cell->IsReadOnly();
}

/// Opens an edit over the cell and returns it; null when the cell may not be edited now.
CGridCellEdit* CGridCtrl::OnEditCell(GridCellId id, EditStart start) {
    m_titleTip->Hide();
    if (IsEditing() || !IsCellEditable(id.row, id.column)) return nullptr;
    EnsureVisible(id.row, id.column);
    if (!IsCellVisible(id.row, id.column)) return nullptr;
    if (!NotifyOwner(id, GridNotifyCode::TextChanging) || !IsInTable(id)) return nullptr;

    const CGridCell& cell = *Cell(id);
    auto* edit = new CGridCellEdit(viewport(), ToQString(cell.GetText()), cell.TakesDigitsOnly(),
                                   start == EditStart::AllSelected);
    if (!cell.TakesDigitsOnly()) {
        edit->setAlignment((LookOf(id).format.alignment & Qt::AlignHorizontal_Mask) |
                           Qt::AlignVCenter);
    }
    connect(edit, &CGridCellEdit::Ended, this,
            [this, id](int key, Qt::KeyboardModifiers modifiers) {
                OnEndInPlaceEdit(id, key, modifiers);
            });
    m_edit = edit;
    edit->setGeometry(GetCellRect(id.row, id.column));
    edit->show();
    edit->setFocus();
    if (start == EditStart::AllSelected) edit->selectAll();
    return edit;
}

void CGridCtrl::EndEditing() {
    if (m_edit) m_edit->EndEdit();
}

void CGridCtrl::OnEndInPlaceEdit(GridCellId id, int key, Qt::KeyboardModifiers modifiers) {
    // The edit goes before the parent is told: a box that the parent shows then gives the focus
    // back to the grid. It is deleted only afterwards, as that box runs the event loop.
    if (window()->focusWidget() == m_edit) setFocus();
    m_edit->hide();
    OnEndEditCell(id, ToStdString(m_edit->text()));
    std::exchange(m_edit, nullptr)->deleteLater();

    if (Navigate(key, modifiers) || IsTab(key)) OnEditCell(m_focusCell, EditStart::AllSelected);
}

void CGridCtrl::OnEndEditCell(GridCellId id, const std::string& text) {
    if (!StoreUserText(id, text)) return;
    SendMessage(parentWidget(), WM_GRID_CELL_EDITED{{id.column, id.row, text}});
    Refresh();
}

/// Gives the cell a text that the user entered, which the parent may refuse. False when the cell
/// held that text already.
bool CGridCtrl::StoreUserText(GridCellId id, const std::string& text) {
    const std::string former = GetItemText(id.row, id.column);
    if (text == former || !SetItemText(id.row, id.column, text)) return false;
    Refresh();
    if (!NotifyOwner(id, GridNotifyCode::TextChanged)) SetItemText(id.row, id.column, former);
    Refresh();
    return true;
}

void CGridCtrl::StartEditByKey(const QKeyEvent& key) {
    CGridCellEdit* edit = OnEditCell(m_focusCell, EditStart::AllSelected);
    if (!edit) return;
    switch (key.key()) {
        case Qt::Key_Space: break;
        case Qt::Key_Return:
        case Qt::Key_Enter: edit->end(false); break;
        case Qt::Key_Backspace:
            edit->end(false);
            edit->backspace();
            break;
        default: edit->insert(key.text());
    }
}

// The edit opens only when the input method commits: moving the focus any earlier would break the
// composition off after its first letter.
void CGridCtrl::inputMethodEvent(QInputMethodEvent* event) {
    const bool composable = inputMethodQuery(Qt::ImEnabled).toBool();
    const QString committed = event->commitString();
    m_composition = composable && committed.isEmpty() ? event->preeditString() : QString();
    Refresh();
    if (committed.isEmpty() || m_mouseMode != MouseMode::None) return;
    if (CGridCellEdit* edit = OnEditCell(m_focusCell, EditStart::AllSelected)) {
        edit->insert(committed);
    }
}

QVariant CGridCtrl::inputMethodQuery(Qt::InputMethodQuery query) const {
    const auto [row, column] = m_focusCell;
    if (query == Qt::ImEnabled) return IsCellEditable(row, column);
    if (query == Qt::ImCursorRectangle) {
        return GetCellRect(row, column).translated(viewport()->pos());
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}
