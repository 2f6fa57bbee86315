/*
 * Moves cell text to and from the clipboard as lines of fields, and carries out copy, cut and
 * paste. While an in-place edit is open the commands go to it; otherwise they work on the grid's
 * cells. Copying joins the shown cells with tabs, and pasting lays the split text over the shown
 * cells from a target on. Pasted and cleared cells alike pass through `ReplaceCellText`, where the
 * parent can refuse each one.
 */
#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "controls/grid/grid_cell_edit.h"
#include "controls/grid/grid_ctrl.h"
#include "window/convert.h"

namespace {

/// The lines from `first` to `last` that are not hidden.
std::vector<int> ShownLines(const GridAxis& axis, int first, int last) {
    std::vector<int> lines;
    for (int line = first; line <= last; ++line) {
        if (axis.Size(line) > 0) lines.push_back(line);
    }
    return lines;
}

QStringList SplitLines(QString text) {
    if (const auto end = text.indexOf(QChar::Null); end >= 0) text.truncate(end);
    // Spreadsheets end their last row too. That is no empty row, which would wipe the cell below.
    if (text.endsWith('\n')) text.chop(1);
    return text.split('\n');
}

QStringList SplitFields(QString line) {
    return line.replace(',', '\t').split('\t');
}

}  // namespace

std::unique_ptr<QMimeData> CGridCtrl::CopySelectionToDataSource() const {
    const GridCellRange range = GetSelectedCellRange();
    if (!range.IsValid()) return nullptr;

    const std::vector<int> columns = ShownLines(m_columns, range.minColumn, range.maxColumn);
    QStringList lines;
    for (int row : ShownLines(m_rows, range.minRow, range.maxRow)) {
        QStringList fields;
        for (int column : columns) {
            // An unselected cell inside the range leaves an empty field, so the others keep their
            // columns.
            fields << (IsCellSelected(row, column) ? ToQString(GetItemText(row, column)) : "");
        }
        lines << fields.join('\t');
    }
    auto data = std::make_unique<QMimeData>();
    data->setText(lines.join('\n'));
    return data;
}

bool CGridCtrl::PasteText(GridCellId target, const QMimeData* data, bool selectPasted) {
    // Only the target decides whether the paste starts; `ReplaceCellText` checks each cell again
    // for itself.
    if (!IsCellEditable(target.row, target.column) || !data || !data->hasText()) return false;

    // The text is taken first: the clipboard may change while the parent shows a box.
    const QStringList lines = SplitLines(data->text());
    const std::vector<int> rows = ShownLines(m_rows, target.row, GetRowCount() - 1);
    const std::vector<int> columns = ShownLines(m_columns, target.column, GetColumnCount() - 1);
    GridCellId last = target;
    for (qsizetype i = 0; i < lines.size() && i < std::ssize(rows); ++i) {
        const QStringList fields = SplitFields(lines[i]);
        for (qsizetype k = 0; k < fields.size() && k < std::ssize(columns); ++k) {
            ReplaceCellText({rows[i], columns[k]}, ToStdString(fields[k].trimmed()));
            // The widest line sets the last column. With nothing hidden, lines of three fields and
            // one field pasted at row 2, column 1 end at row 3, column 3.
            last = {rows[i], std::max(last.column, columns[k])};
        }
    }

    if (selectPasted) {
        // Otherwise cells from an earlier selection with Ctrl would stay selected beside the
        // pasted ones.
        m_previousSelection.clear();
        SetSelectedRange(GridCellRange::Between(target, last));
    } else {
        ResetSelectedRange();
    }
    return true;
}

void CGridCtrl::ReplaceCellText(GridCellId id, const std::string& text) {
    if (!IsCellEditable(id.row, id.column)) return;
    if (NotifyOwner(id, GridNotifyCode::TextChanging)) StoreUserText(id, text);
}

void CGridCtrl::ClearSelectedText() {
    // A copy, since the parent may change the selection as it hears of each cell.
    for (GridCellId id : std::set(m_selection)) ReplaceCellText(id, "");
}

void CGridCtrl::OnEditCopy() {
    if (m_edit) return m_edit->copy();
    if (auto data = CopySelectionToDataSource()) {
        // The clipboard takes ownership. When there is nothing to copy, it keeps what it held.
        QGuiApplication::clipboard()->setMimeData(data.release());
    }
}

void CGridCtrl::OnEditCut() {
    if (m_edit) return m_edit->cut();
    // Checked before the copy, so a cut in a grid that is not editable leaves the clipboard alone.
    if (!m_editable) return;
    OnEditCopy();
    ClearSelectedText();
}

void CGridCtrl::OnEditPaste() {
    if (m_edit) return m_edit->paste();
    // The first of these that lies in the table is taken: the selection's first cell, the focus
    // cell, the top left scrolling cell.
    GridCellId target = GetSelectedCellRange().First();
    if (!IsInTable(target)) target = m_focusCell;
    if (!IsInTable(target)) target = GetTopLeftScrollCell();
    PasteText(target, QGuiApplication::clipboard()->mimeData(), true);
}
