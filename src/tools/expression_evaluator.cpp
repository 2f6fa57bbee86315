/*
 * Judges an expression in stages and passes it to `Compute` only when every stage has let it
 * through. The constructor drops blanks, so the position in a character or bracket fault counts
 * within the stripped text. Characters and bracket balance are tested on the string itself, then
 * the tokens are checked pair by pair against a mask of what may follow.
 */
#include "tools/expression_evaluator.h"

#include <span>
#include <utility>

#include "tools/calc_compute.h"
#include "tools/calc_token.h"

namespace {

constexpr std::string_view kAllowedCharacters = "0123456789!()*+-./^acgilnoqrst";
constexpr unsigned kOperandStart = kOpenBracket | kNumber | kFunction;
constexpr unsigned kOperandEnd = kCloseBracket | kNumber | kFactorial;

// The types serve as bits, so one AND tests a token against a whole set. A number or closing
// bracket may not be followed by an operand: `2(3)` fails at the pair `2(`.
unsigned NextTokenMask(TokenType type) {
    switch (type) {
        case kOpenBracket:
        case kOperator: return kOperandStart;
        case kFunction: return kOpenBracket | kNumber;
        case kFactorial: return kCloseBracket | kOperator;
        default: return kCloseBracket | kOperator | kFactorial;
    }
}

CCalcException SyntaxError(std::span<const CalcToken> culprits) {
    std::string message = "Syntax error: --> ";
    for (const CalcToken& token : culprits) message += token.Text();
    return {CalcError::Syntax, message + " <--", culprits.front().position};
}

// Reads the first token, so the list must not be empty. A sign token passes here only before
// something other than a number token, and the pair check still judges what that is.
bool StartsWell(std::span<const CalcToken> tokens) {
    const bool isSign = tokens[0].symbol == '+' || tokens[0].symbol == '-';
    if (isSign) return tokens.size() > 1 && tokens[1].type != kNumber;
    return tokens[0].type & kOperandStart;
}

void CheckSyntax(std::span<const CalcToken> tokens) {
    if (tokens.empty()) throw CCalcException(CalcError::Empty, "表达式不能为空", 0);
    if (!StartsWell(tokens)) throw SyntaxError(tokens.first(1));
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const bool mayFollow = NextTokenMask(tokens[i].type) & tokens[i + 1].type;
        if (!mayFollow) throw SyntaxError(tokens.subspan(i, 2));
    }
    // In `2+` every pair is allowed, so only this test finds the missing operand.
    if (!(tokens.back().type & kOperandEnd)) throw SyntaxError(tokens.last(1));
}

}  // namespace

CExpressionEvaluator::CExpressionEvaluator(std::string expression)
    : m_expression(std::move(expression)) {
    std::erase_if(m_expression, [](char c) { return c == ' ' || c == '\t'; });
}

double CExpressionEvaluator::Evaluate() const {
    CheckCharacters();
    CheckBrackets();
    const std::vector<CalcToken> tokens = Tokenize(m_expression);
    CheckSyntax(tokens);
    return Compute(tokens);
}

void CExpressionEvaluator::CheckCharacters() const {
    const std::size_t bad = m_expression.find_first_not_of(kAllowedCharacters);
    if (bad != std::string::npos) throw CCalcException(CalcError::Character, "非法字符", bad);
}

void CExpressionEvaluator::CheckBrackets() const {
    int open = 0;
    for (std::size_t i = 0; i < m_expression.size(); ++i) {
        if (m_expression[i] == '(') ++open;
        // Testing the depth at each step catches `)(`, whose counts balance: it falls to -1 at
        // position 0. `((2)` gets through the loop with 1 left over.
        if (m_expression[i] == ')' && --open < 0) {
            throw CCalcException(CalcError::Brackets, "括号个数不匹配或右括号在左括号之前出现", i);
        }
    }
    if (open != 0) throw CCalcException(CalcError::Brackets, "括号个数不匹配", m_expression.size());
}
