#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QFormLayout>

#include "window/icons.h"

/// A modal dialog with its icon, a form, and the shaded buttons "okButton" and "cancelButton".
/// To check the entries, override `accept` and call the base's only when they are good.
class FormDialog : public QDialog {
public:
    FormDialog(const QString& title, IconName icon, QWidget* parent);

    /// `addRow("名称", edit)` adds a labelled field, `addRow(widget)` one of the whole width.
    QFormLayout& Form() { return *m_form; }

    /// Shows the dialog until it is closed; true for OK.
    bool DoModal() { return exec() == Accepted; }

    void setVisible(bool visible) override;

private:
    void AddButtons();

    QFormLayout* m_form;
    QHBoxLayout* m_buttons;
};
