/*
 * Cuts an expression into tokens from left to right, each with the index where it starts. The
 * first character decides which scan runs, and each scan takes at least one character or throws,
 * so Tokenize comes to an end. Whether the tokens make sense together is not checked here.
 */
#include "tools/calc_token.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/text.h"
#include "tools/calc_exception.h"

namespace {

constexpr std::size_t kMaxNumberLength = 255;
// Every character that Next handles by itself must be listed, or a name would swallow it. The
// point is not listed, so "sin.5" is refused for the name "sin.".
constexpr std::string_view kNameEnds = "0123456789!()*+-/^";
/// After one of these a sign can belong to a number.
constexpr std::string_view kBeforeOperand = "(*+-/^";
/// In the order of `CalcFunction`.
constexpr std::array<std::string_view, 6> kFunctionNames = {"sin", "cos", "tan",
                                                            "log", "ln",  "sqrt"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

double NumberFromText(std::string_view text, std::size_t position) {
    if (std::ranges::count(text, '.') > 1) {
        throw CCalcException(CalcError::DecimalPoints, "小数点过多", position);
    }
    // A written zero such as "0.00" must be told apart from a value too small to accept, for both
    // can come out near 0.
    const bool zero = text.find_first_not_of("0.") == std::string_view::npos;
    double value = 0;
    // from_chars accepts a leading minus but not a plus, so the plus is skipped.
    std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), text.data() + text.size(),
                    value);
    // A value that is not a written zero must reach about 2.2e-16, so "0.00000000000000001" is
    // refused.
    const bool tooSmall = !zero && std::fabs(value) < std::numeric_limits<double>::epsilon();
    if (tooSmall || text.size() > kMaxNumberLength) {
        throw CCalcException(CalcError::Operand, "获取操作数失败", position);
    }
    return value;
}

CalcFunction FunctionIdFromName(std::string_view name, std::size_t position) {
    const auto found = std::ranges::find(kFunctionNames, name);
    if (found == kFunctionNames.end()) {
        throw CCalcException(CalcError::Token, "wrong input: --> " + std::string(name) + " <--",
                             position);
    }
    // The index is the enumerator's value: "ln" is at 4, which is CalcFunction::Ln.
    return static_cast<CalcFunction>(found - kFunctionNames.begin());
}

// Holds a view of the expression, whose text must outlive the scanner.
class Scanner {
public:
    explicit Scanner(std::string_view expression) : m_text(expression) {}

    bool AtEnd() const { return m_position == m_text.size(); }

    // Call this only while AtEnd is false, since it reads the current character without a check.
    CalcToken Next() {
        const char c = m_text[m_position];
        switch (c) {
            case '+':
            case '-': return ScanSign();
            case '*':
            case '/':
            case '^': return ScanSymbol(kOperator);
            case '(': return ScanSymbol(kOpenBracket);
            case ')': return ScanSymbol(kCloseBracket);
            case '!': return ScanSymbol(kFactorial);
            default: return IsDigit(c) ? ScanNumber() : ScanFunctionName();
        }
    }

private:
    CalcToken ScanSign() {
        // Besides refusing a trailing sign, this makes the look at the next character below valid.
        if (m_position + 1 == m_text.size()) {
            throw CCalcException(CalcError::Token, "无意义的运算符", m_position);
        }
        // In "3-2" the minus follows a digit and is an operator; in "3*-2" it belongs to the
        // number -2. A leading sign binds before a power, so "-2^2" is 4.
        const bool operandDue =
            m_position == 0 || kBeforeOperand.find(m_text[m_position - 1]) != kBeforeOperand.npos;
        return operandDue && IsDigit(m_text[m_position + 1]) ? ScanNumber() : ScanSymbol(kOperator);
    }

    CalcToken ScanSymbol(TokenType type) {
        const std::size_t start = m_position++;
        return {.type = type, .position = start, .symbol = m_text[start]};
    }

    CalcToken ScanNumber() {
        const std::size_t start = m_position;
        // The search starts one further on, because the first character may be a sign.
        const std::string_view text = TakeUpTo(m_text.find_first_not_of("0123456789.", start + 1));
        return {.type = kNumber, .position = start, .number = NumberFromText(text, start)};
    }

    CalcToken ScanFunctionName() {
        const std::size_t start = m_position;
        const std::string_view name = TakeUpTo(m_text.find_first_of(kNameEnds, start));
        return {.type = kFunction, .position = start, .function = FunctionIdFromName(name, start)};
    }

    std::string_view TakeUpTo(std::size_t end) {
        // When a search finds no end it gives npos, and substr then takes the rest of the text.
        const std::string_view taken = m_text.substr(m_position, end - m_position);
        m_position += taken.size();
        return taken;
    }

    std::string_view m_text;
    std::size_t m_position = 0;
};

}  // namespace

std::string CalcToken::Text() const {
    // Six significant digits are shown, so 1234567 appears as 1.23457e+06.
    if (type == kNumber) return Format("%g", number);
    if (type == kFunction) return std::string(kFunctionNames[static_cast<int>(function)]);
    return {symbol};
}

std::vector<CalcToken> Tokenize(std::string_view expression) {
    std::vector<CalcToken> tokens;
    for (Scanner scanner(expression); !scanner.AtEnd();) tokens.push_back(scanner.Next());
    return tokens;
}
