#pragma once

#include "acquisition/animal_info_list.h"
#include "controls/form_dialog.h"

/// Edits one animal's attribute values. Each ended edit is stored at once, so OK and Cancel only
/// close the dialog.
class CEditAnimalFieldDlg : public FormDialog {
public:
    CEditAnimalFieldDlg(AnimalEntry& animal, QWidget* parent);

    void done(int result) override;

private:
    void FillAttributeList();
    void OnListCellEdited();

    AnimalEntry& m_animal;
    CAnimalInfoList* m_list;
};
