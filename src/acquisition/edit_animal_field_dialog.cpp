/*
 * Lists an animal's attribute values and stores them after each ended edit. The list's message
 * leads to OnListCellEdited, which takes over all the values and saves them; closing the dialog
 * ends an open edit first, so its text takes the same path.
 */
#include "acquisition/edit_animal_field_dialog.h"

#include "acquisition/status_rows.h"
#include "model/experiment_flags.h"
#include "model/platform.h"
#include "store/experiment_info.h"
#include "window/convert.h"
#include "window/messages.h"

CEditAnimalFieldDlg::CEditAnimalFieldDlg(AnimalEntry& animal, QWidget* parent)
    : FormDialog("编辑动物属性", "animal", parent),
      m_animal(animal),
      m_list(new CAnimalInfoList(this)) {
    AddValueRow(Form(), "动物名称", "animalNameLabel")->setText(ToQString(animal.GetName()));
    Form().addRow(m_list);
    FillAttributeList();
    OnMessage<WM_LIST_CELL_EDITED>(this, &CEditAnimalFieldDlg::OnListCellEdited);
}

void CEditAnimalFieldDlg::FillAttributeList() {
    const int fieldCount = g_pPlatform ? g_pPlatform->GetAnimalFieldCount() : 0;
    for (int index = 0; const std::string& value : m_animal.GetFieldValues()) {
        // Values beyond the platform's fields still get a row, without caption and not numeric:
        // with 2 fields and 3 values, the third does.
        const CAnimalField* field =
            index < fieldCount ? &g_pPlatform->GetAnimalFields()[index] : nullptr;
        m_list->AddRow(field ? field->GetCaption() : "", value, field && field->IsNumeric());
        ++index;
    }
}

void CEditAnimalFieldDlg::OnListCellEdited() {
    m_animal.SetFieldValues(m_list->GetValues());
    // A failed save leaves the animals marked as unsaved.
    if (!g_pExperiment->SaveAnimalInfo()) g_nExperimentDirty |= EXPERIMENT_DIRTY_ANIMALS;
}

void CEditAnimalFieldDlg::done(int result) {
    // Enter and Esc close the dialog without moving the focus.
    m_list->EndEdit();
    FormDialog::done(result);
}
