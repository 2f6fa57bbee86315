/*
 * Shows numbered rows of a label and a value, and lets the values be edited through one line
 * editor that is shared by all rows and laid over the cell. A double click puts the editor there;
 * when it loses the focus or moves to another cell, its text goes back into the cell and the
 * list's parent gets a message. GetValues reads the cells, so text still in the editor does not
 * count yet.
 */
#include "acquisition/animal_info_list.h"

#include <utility>

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include "window/convert.h"
#include "window/messages.h"

namespace {

struct Column {
    const char* caption;
    int width;
};

constexpr Column kColumns[] = {{"序号", 40}, {"属性项", 100}, {"属性值", 180}};
constexpr int kValueColumn = 2;
constexpr int kRowHeight = 22;
constexpr QColor kEditTextColor(255, 0, 251);

}  // namespace

CAnimalValueEdit::CAnimalValueEdit(CAnimalInfoList& list)
    : QLineEdit(list.viewport()), m_list(list) {
    setObjectName("valueEdit");
    QPalette colors = palette();
    colors.setColor(QPalette::Base, Qt::black);
    colors.setColor(QPalette::Text, kEditTextColor);
    setPalette(colors);
    hide();
}

void CAnimalValueEdit::BeginEdit(QTableWidgetItem& cell, bool digitsOnly) {
    // Stores the text of the cell edited before, if one is still open, before the editor moves on.
    EndEdit();
    m_cell = &cell;
    // While an edit holds a text that its validator refuses, Qt lets any key through.
    m_digits.setRegularExpression(
        QRegularExpression("[0-9]*|" + QRegularExpression::escape(cell.text())));
    // With 12kg in the cell, the pattern is [0-9]*|12kg: the old text is valid as it stands, and 7
    // may replace it, but 7g may not.
    setValidator(digitsOnly ? &m_digits : nullptr);
    setText(cell.text());
    // The editor is a child of the viewport, so the cell's rectangle needs no conversion.
    setGeometry(m_list.visualItemRect(&cell));
    show();
    setFocus();
    selectAll();
}

void CAnimalValueEdit::EndEdit() {
    // Cleared first, because hiding the editor takes its focus away and focusOutEvent calls this
    // method again; that inner call finds null and returns.
    QTableWidgetItem* cell = std::exchange(m_cell, nullptr);
    if (!cell) return;
    cell->setText(text());
    hide();
    // Comes after the cell has its new text, so the receiver can read it from the list. It is sent
    // even if the text did not change.
    SendMessage(m_list.parent(), WM_LIST_CELL_EDITED{cell->row(), cell->column()});
}

void CAnimalValueEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The editor's own context menu takes the focus too.
    if (event->reason() != Qt::PopupFocusReason) EndEdit();
}

CAnimalInfoList::CAnimalInfoList(QWidget* parent)
    : QTableWidget(0, std::size(kColumns), parent), m_editor(new CAnimalValueEdit(*this)) {
    setObjectName("attributeList");
    // Turns off the table's built-in editing, which would compete with the shared editor.
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // Tab moves on to the next control of the form instead of the next cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setHighlightSections(false);
    for (int index = 0; const Column& column : kColumns) {
        setHorizontalHeaderItem(index, new QTableWidgetItem(column.caption));
        setColumnWidth(index++, column.width);
    }
    horizontalHeader()->setStretchLastSection(true);
    // Leaves room for the columns, a vertical scroll bar and both borders, so the bar does not
    // hide part of a column when it appears.
    setMinimumWidth(horizontalHeader()->length() + verticalScrollBar()->sizeHint().width() +
                    2 * frameWidth());
}

void CAnimalInfoList::AddRow(const std::string& label, const std::string& value, bool numeric) {
    const int row = rowCount();
    insertRow(row);
    // m_numeric is read by row number, so each inserted row must add exactly one entry.
    m_numeric.push_back(numeric);
    for (int column = 0; const std::string& text : {std::to_string(row + 1), label, value}) {
        auto* cell = new QTableWidgetItem(ToQString(text));
        cell->setTextAlignment(Qt::AlignCenter);
        // The table takes ownership of the item.
        setItem(row, column++, cell);
    }
    selectRow(row);
}

FieldValues CAnimalInfoList::GetValues() const {
    FieldValues values;
    for (int row = 0; row < rowCount(); ++row) {
        // AddRow fills all the cells of a row, so the item is not null.
        values.push_back(ToStdString(item(row, kValueColumn)->text()));
    }
    return values;
}

void CAnimalInfoList::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    QTableWidgetItem* cell = itemAt(event->pos());
    // There is no item below the last row. The number and the label cannot be edited.
    if (cell && cell->column() == kValueColumn && event->button() == Qt::LeftButton) {
        m_editor->BeginEdit(*cell, m_numeric[cell->row()]);
    }
}
