/*
 * Shows a calculator whose only state is the text in its line edit. Keys change that text through
 * ShowExpression, and OnCompute replaces it by the value or by a message. The constructor puts the
 * layouts in place first, then the text keys, then the compute key, whose row depends on them.
 */
#include "tools/computer_dialog.h"

#include <cmath>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>

#include "base/encoding.h"
#include "base/text.h"
#include "controls/group_frame.h"
#include "controls/hover_button.h"
#include "tools/expression_evaluator.h"
#include "window/convert.h"
#include "window/icons.h"

namespace {

// Columns 0 and 1 hold functions, the power and the factorial, 2 to 4 the digits and the point, 5
// the operators, and 6 the brackets below backspace and clear.
constexpr int kKeyColumns = 7;
constexpr int kKeySpacing = 4;
constexpr QSize kKeySize(48, 40);
constexpr int kComputeLitOffset = 30;
constexpr Color kComputeText{0, 128, 0};
constexpr Color kComputeLitText{32, 188, 192};

// The text is what a click adds to the expression, so it must be something Tokenize understands.
// The width counts grid columns; the "0" key takes two.
struct TextKey {
    const char* text;
    const char* name;
    IconName icon;
    int row;
    int column;
    int width = 1;
};

constexpr TextKey kTextKeys[] = {
    {"sin", "sinKey", "key_sin", 0, 0},
    {"cos", "cosKey", "key_cos", 1, 0},
    {"tan", "tanKey", "key_tan", 2, 0},
    {"log", "logKey", "key_log", 0, 1},
    {"ln", "lnKey", "key_ln", 1, 1},
    {"sqrt", "sqrtKey", "key_sqrt", 2, 1},
    {"^", "powerKey", "key_power", 3, 0},
    {"!", "factorialKey", "key_factorial", 3, 1},
    {"7", "digit7Key", "key_7", 0, 2},
    {"8", "digit8Key", "key_8", 0, 3},
    {"9", "digit9Key", "key_9", 0, 4},
    {"4", "digit4Key", "key_4", 1, 2},
    {"5", "digit5Key", "key_5", 1, 3},
    {"6", "digit6Key", "key_6", 1, 4},
    {"1", "digit1Key", "key_1", 2, 2},
    {"2", "digit2Key", "key_2", 2, 3},
    {"3", "digit3Key", "key_3", 2, 4},
    {"0", "digit0Key", "key_0", 3, 2, 2},
    {".", "pointKey", "key_point", 3, 4},
    {"/", "divideKey", "key_divide", 0, 5},
    {"*", "timesKey", "key_times", 1, 5},
    {"-", "minusKey", "key_minus", 2, 5},
    {"+", "plusKey", "key_plus", 3, 5},
    {"(", "openBracketKey", "key_open_bracket", 2, 6},
    {")", "closeBracketKey", "key_close_bracket", 3, 6},
};

CHoverButton* AddKey(QGridLayout& keypad, const char* name, IconName iconName, int row, int column,
                     int width = 1) {
    auto* key = new CHoverButton({}, name);
    const QIcon icon = LoadIcon(iconName);
    key->SetIcon(icon, GreyIcon(icon));
    key->SetFlatBorder(false);
    key->setMinimumSize(kKeySize);
    // The key was made without a parent; the layout gives it one, which then owns it.
    keypad.addWidget(key, row, column, 1, width);
    return key;
}

std::string ResultText(std::string expression) {
    try {
        const double value = CExpressionEvaluator(std::move(expression)).Evaluate();
        // Overflow raises no exception, so it is sorted out here: 171! is infinite.
        if (std::isinf(value)) return "结果超出范围";
        // For example (-8)^0.5 has no real value.
        if (std::isnan(value)) return "结果无法计算";
        // Six decimals are shown, so 1/3 becomes 0.333333.
        return Format("%f", value);
    } catch (const CCalcException& fault) {
        return fault.what();
    }
}

}  // namespace

CComputerDlg::CComputerDlg(QWidget* parent) : CMyModelDialog(parent), m_edit(new QLineEdit) {
    setWindowTitle("             计算器");
    setWindowIcon(LoadIcon("calculator"));
    m_edit->setObjectName("expressionEdit");

    CGroupFrame* frame = NewBlueFrame(this);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame);

    auto* inside = new QVBoxLayout(frame);
    auto* keypad = new QGridLayout;
    keypad->setSpacing(kKeySpacing);
    inside->addWidget(m_edit);
    inside->addLayout(keypad);
    AddKeys(*keypad);
    AddComputeKey(*keypad);
}

void CComputerDlg::AddKeys(QGridLayout& keypad) {
    for (const TextKey& key : kTextKeys) {
        // The lambda keeps a pointer to a string literal, which lives as long as the program.
        connect(AddKey(keypad, key.name, key.icon, key.row, key.column, key.width),
                &QPushButton::clicked, this, [this, text = key.text] { InsertText(text); });
    }
    connect(AddKey(keypad, "backspaceKey", "key_backspace", 0, kKeyColumns - 1),
            &QPushButton::clicked, this, &CComputerDlg::OnBackspace);
    connect(AddKey(keypad, "clearKey", "key_clear", 1, kKeyColumns - 1), &QPushButton::clicked,
            this, &CComputerDlg::OnClear);
}

void CComputerDlg::AddComputeKey(QGridLayout& keypad) {
    auto* key = new CRoundedButton("Compute", "computeKey");
    key->SetIcon(LoadIcon("compute"), LoadIcon("compute_idle"));
    key->SetRounded(true);
    key->OffsetColor(CHoverButton::LitBack, kComputeLitOffset);
    key->SetColor(CHoverButton::NormalText, kComputeText);
    key->SetColor(CHoverButton::LitText, kComputeLitText);
    constexpr int kWidthInKeys = 3;
    // The text keys fill rows 0 to 3, so rowCount gives 4, a new row below them. The key starts at
    // column 7-3 = 4 and ends flush with the last one.
    keypad.addWidget(key, keypad.rowCount(), kKeyColumns - kWidthInKeys, 1, kWidthInKeys);
    // Enter in the line edit presses the default button and so computes.
    key->setDefault(true);
    connect(key, &QPushButton::clicked, this, &CComputerDlg::OnCompute);
}

void CComputerDlg::InsertText(std::string_view text) {
    // The text goes to the end, wherever the cursor stands.
    ShowExpression(Expression().append(text));
}

void CComputerDlg::OnBackspace() {
    const std::string expression = Expression();
    // The size is unsigned, so an empty expression needs its own case or the subtraction would
    // wrap around. "12+" is cut to 2 bytes, "12".
    ShowExpression(CutUtf8(expression, expression.empty() ? 0 : expression.size() - 1));
}

void CComputerDlg::OnClear() {
    ShowExpression({});
}

void CComputerDlg::OnCompute() {
    ShowExpression(ResultText(Expression()));
    // Typing now replaces the selected result, while a click on a text key still appends to it,
    // because InsertText reads the whole text.
    m_edit->selectAll();
}

std::string CComputerDlg::Expression() const {
    return ToStdString(m_edit->text());
}

void CComputerDlg::ShowExpression(std::string_view text) {
    m_edit->setText(ToQString(text));
    // A clicked key may have taken the focus; giving it back lets the user go on typing.
    m_edit->setFocus();
}
