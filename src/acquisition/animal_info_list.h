#pragma once

#include <string>
#include <vector>

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include "model/animal_groups.h"

class CAnimalInfoList;

/// The list's in-place editor. An edit ends when it loses the focus.
class CAnimalValueEdit : public QLineEdit {
public:
    explicit CAnimalValueEdit(CAnimalInfoList& list);

    void BeginEdit(QTableWidgetItem& cell, bool digitsOnly);
    /// Puts the text into the cell and sends the list's parent `WM_LIST_CELL_EDITED`.
    /// Nothing happens without an edit under way.
    void EndEdit();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    CAnimalInfoList& m_list;
    QRegularExpressionValidator m_digits;
    QTableWidgetItem* m_cell = nullptr;
};

/// An animal's attribute values, one to a row. A double click on a value edits it.
class CAnimalInfoList : public QTableWidget {
public:
    explicit CAnimalInfoList(QWidget* parent);

    void AddRow(const std::string& label, const std::string& value, bool numeric);
    FieldValues GetValues() const;

    void EndEdit() { m_editor->EndEdit(); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CAnimalValueEdit* m_editor;
    std::vector<bool> m_numeric;
};
