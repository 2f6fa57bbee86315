/*
 * Declares the dialogs that ask for a platform name, a stored platform, a time segment or an
 * animal field. Each is built, run and then read through its getter, and its accept decides
 * whether it may close with success.
 */
#pragma once

#include <string>
#include <vector>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "controls/form_dialog.h"
#include "controls/number_edit.h"
#include "model/platform.h"

// The modal dialogs of the platform page. Their results are valid once `DoModal` has given true.

/// Asks for a name that no stored platform has.
class CNewPlatformDlg : public FormDialog {
public:
    // Picks the title; the checks on the name are the same for both.
    enum class Purpose { New, SaveAs };

    CNewPlatformDlg(Purpose purpose, QWidget* parent);

    std::string GetName() const;
    void accept() override;

private:
    // The names as they were when the dialog was built.
    std::vector<std::string> m_storedNames;
    QLineEdit* m_name;
};

// Offers the stored platforms, with none selected at first.
class COpenPlatformDlg : public FormDialog {
public:
    explicit COpenPlatformDlg(QWidget* parent);

    std::string GetName() const;
    void accept() override;

private:
    QComboBox* m_list;
};

class CTimeSegmentInputDlg : public FormDialog {
public:
    explicit CTimeSegmentInputDlg(QWidget* parent);

    TimeSegment GetSegment() const;
    void accept() override;

private:
    QLineEdit* m_name;
    WholeNumberEdit* m_start;
    WholeNumberEdit* m_end;
};

class CAnimalFieldInputDlg : public FormDialog {
public:
    explicit CAnimalFieldInputDlg(QWidget* parent);

    CAnimalField GetField() const;
    void accept() override;

private:
    void AddTypeRow();

    QLineEdit* m_name;
    // Checked for a text field, unchecked for a numeric one.
    QRadioButton* m_textType;
    QLineEdit* m_unit;
    QPlainTextEdit* m_remark;
};
