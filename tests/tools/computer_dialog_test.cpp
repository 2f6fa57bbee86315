/*
 * Tests the calculator dialog through its buttons and its edit, as a user would work it. The
 * fixture shows a new dialog for each test, Press clicks buttons by name, and the expectations
 * read the expression edit, which holds both the input and the answer.
 */
#include "tools/computer_dialog.h"

#include <QLineEdit>

#include "support/ui/ui_test.h"

namespace {

class Calculator : public UiTest {
protected:
    Calculator() { Show(m_dialog); }

    // The key "plus" stands for the button whose object name is "plusKey".
    void Press(std::initializer_list<std::string> keys) {
        for (const std::string& key : keys) Click(Find(m_dialog, (key + "Key").c_str()));
    }

    CComputerDlg m_dialog;
    // This must be declared after m_dialog, because its initialiser searches the finished dialog.
    QLineEdit& m_edit = Find<QLineEdit>(m_dialog, "expressionEdit");
};

TEST_F(Calculator, KeysAppendAtTheEndAndHandTheFocusBack) {
    for (int digit = 0; digit <= 9; ++digit) Press({"digit" + std::to_string(digit)});
    // With the cursor at the start, the keys that follow show that they append at the end all the
    // same. The 4 is sent to the dialog and reaches the edit only if that has the focus again.
    PressKey(m_edit, Qt::Key_Home);
    Press({"point", "openBracket", "closeBracket", "plus", "minus", "times", "divide", "power",
           "factorial", "sin", "cos", "tan", "log", "ln", "sqrt"});
    Type(m_dialog, "4");
    EXPECT_EQ(m_edit.text(), "0123456789.()+-*/^!sincostanloglnsqrt4");

    Press({"clear"});
    EXPECT_EQ(m_edit.text(), "");
}

TEST_F(Calculator, TheAnswerIsReplacedByTypingAndContinuedByKeys) {
    Type(m_dialog, "1/0");
    Press({"compute"});
    EXPECT_EQ(m_edit.text(), "除数不应为0");

    // Typing replaces the message without a clear, whereas the times key keeps the answer 0.125000
    // and continues it.
    Type(m_dialog, "1/8");
    Press({"compute", "times", "digit2"});
    EXPECT_EQ(m_edit.text(), "0.125000*2");

    // Return computes 0.125 * 2 and leaves the answer selected; it must not close the dialog.
    PressKey(m_dialog, Qt::Key_Return);
    EXPECT_EQ(m_edit.selectedText(), "0.250000");
    EXPECT_TRUE(m_dialog.isVisible());
}

TEST_F(Calculator, AnAnswerThatIsNoNumberIsPutIntoWords) {
    // 171! is about 1.2e309, beyond the largest double of about 1.8e308, while 170! would still
    // fit.
    const std::pair<const char*, const char*> cases[] = {{"171!", "结果超出范围"},
                                                         {"-(10^400)", "结果超出范围"},
                                                         {"(-8)^0.5", "结果无法计算"},
                                                         {"171!/171!", "结果无法计算"}};
    for (const auto& [expression, answer] : cases) {
        Type(m_dialog, expression);
        Press({"compute"});
        EXPECT_EQ(m_edit.text(), answer) << expression;
    }
}

TEST_F(Calculator, BackspaceRemovesAWholeCharacter) {
    Type(m_dialog, "1鼠🐭");
    // The last character takes two UTF-16 units in a QString, and both must go at one press. The
    // fourth press finds the edit empty and changes nothing.
    for (const char* rest : {"1鼠", "1", "", ""}) {
        Press({"backspace"});
        EXPECT_EQ(m_edit.text(), rest);
    }
}

}  // namespace
