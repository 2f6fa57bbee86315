/*
 * Evaluates infix tokens with one stack of operands and one of waiting operators. Each new
 * operator first applies the waiting ones that bind at least as tightly, and Finish applies the
 * rest. For 2+3*4 the "*" waits above the "+", so Finish computes 12 and then 14.
 */
#include "tools/calc_compute.h"

#include <cmath>
#include <vector>

#include "tools/calc_exception.h"

namespace {

// The order matters, since ApplyDownTo compares these values. Bracket is lowest, so an open
// bracket stops it.
enum class Priority { Bracket, Sum, Product, Power, Function };

Priority PriorityOf(const CalcToken& token) {
    if (token.type == kFunction) return Priority::Function;
    switch (token.symbol) {
        case '+':
        case '-': return Priority::Sum;
        case '*':
        case '/': return Priority::Product;
        case '^': return Priority::Power;
        default: return Priority::Bracket;
    }
}

void RefuseIf(bool refused, const char* message, const CalcToken& token) {
    if (refused) throw CCalcException(CalcError::Computation, message, token.position);
}

double Factorial(const CalcToken& token, double x) {
    RefuseIf(x != std::trunc(x), "阶乘应为整数", token);
    RefuseIf(x < 0, "阶乘应为非负数", token);
    double product = 1;
    // An infinite product stays so, which ends the loop early for any huge operand.
    for (double factor = x; factor > 1 && std::isfinite(product); --factor) product *= factor;
    return product;
}

double ApplyFunction(const CalcToken& token, double x) {
    switch (token.function) {
        case CalcFunction::Sin: return std::sin(x);
        case CalcFunction::Cos: return std::cos(x);
        case CalcFunction::Tan: return std::tan(x);
        case CalcFunction::Sqrt: RefuseIf(x < 0, "开方不应为非负数", token); return std::sqrt(x);
        case CalcFunction::Log:
        // Both logarithms leave the switch to share the check below, which refuses 0 as well.
        case CalcFunction::Ln: break;
    }
    RefuseIf(x <= 0, "对数不应为非负数", token);
    return token.function == CalcFunction::Log ? std::log10(x) : std::log(x);
}

double ApplyOperator(const CalcToken& token, double a, double b) {
    switch (token.symbol) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '/': RefuseIf(b == 0, "除数不应为0", token); return a / b;
        // Only "^" is left here. A negative base with a fractional exponent gives NaN, which is
        // passed on as a value.
        default: return std::pow(a, b);
    }
}

class Stacks {
public:
    void Take(const CalcToken& token) {
        switch (token.type) {
            case kNumber: m_operands.push_back(token.number); break;
            // The factorial never waits on the operator stack, so 2^3! is 2^6 = 64.
            case kFactorial: m_operands.push_back(Factorial(token, PopOperand())); break;
            case kOpenBracket: m_operators.push_back(token); break;
            case kCloseBracket:
                // This stops at the matching open bracket, which is then dropped. The brackets
                // must balance, or there would be nothing to drop.
                ApplyDownTo(Priority::Sum);
                m_operators.pop_back();
                break;
            case kOperator:
            case kFunction:
                // Operators of equal priority are applied here too, which groups from the left:
                // 2^3^2 is 8^2 = 64.
                ApplyDownTo(PriorityOf(token));
                m_operators.push_back(token);
                break;
        }
    }

    double Finish() {
        ApplyDownTo(Priority::Sum);
        return PopOperand();
    }

private:
    void ApplyDownTo(Priority lowest) {
        while (!m_operators.empty() && PriorityOf(m_operators.back()) >= lowest) {
            // A copy is needed, because the pop ends the life of the element.
            const CalcToken token = m_operators.back();
            m_operators.pop_back();
            // The right operand was pushed last and comes off first: for 10-4, b is 4 and the next
            // pop gives 10.
            const double b = PopOperand();
            m_operands.push_back(token.type == kFunction ? ApplyFunction(token, b)
                                                         : ApplyOperator(token, PopOperand(), b));
        }
    }

    /// The left operand that a leading sign lacks is 0.
    double PopOperand() {
        // So -(3) is computed as 0-3.
        if (m_operands.empty()) return 0;
        const double operand = m_operands.back();
        m_operands.pop_back();
        return operand;
    }

    std::vector<double> m_operands;
    std::vector<CalcToken> m_operators;
};

}  // namespace

double Compute(std::span<const CalcToken> tokens) {
    Stacks stacks;
    for (const CalcToken& token : tokens) stacks.Take(token);
    return stacks.Finish();
}
