#pragma once

#include <string>
#include <string_view>

#include "controls/model_dialog.h"

class QGridLayout;
class QLineEdit;

/// The calculator: an expression line and a keypad. The result, or the message of a fault,
/// replaces the expression.
class CComputerDlg : public CMyModelDialog {
public:
    explicit CComputerDlg(QWidget* parent = nullptr);

private:
    void AddKeys(QGridLayout& keypad);
    void AddComputeKey(QGridLayout& keypad);

    void InsertText(std::string_view text);
    void OnBackspace();
    void OnClear();
    void OnCompute();

    std::string Expression() const;
    /// Leaves the caret at the end and the focus in the line.
    void ShowExpression(std::string_view text);

    QLineEdit* m_edit;
};
