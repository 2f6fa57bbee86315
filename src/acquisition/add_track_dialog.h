#pragma once

#include <string>

#include <QLineEdit>

#include "controls/form_dialog.h"

/// Asks for the name of a new track event. It stays open on a name that is empty or taken.
class CAddTrackDlg : public FormDialog {
public:
    CAddTrackDlg(const std::string& proposedName, QWidget* parent);

    std::string GetTrackName() const;

    void accept() override;

private:
    QLineEdit* m_name;
};
