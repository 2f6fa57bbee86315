/*
 * Runs CExpressionEvaluator over two tables, one of expressions with their values and one of
 * expressions that must throw. A case is only a row. For a fault the message, code and position
 * are checked together, since CCalcException carries all three.
 */
#include "tools/expression_evaluator.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

// The rows fix the precedence. Powers group from the left, so 2^3^2 is (2^3)^2 = 64. A sign or a
// function binds before a power: -2^2 is (-2)^2 = 4 and sqrt16^3 is 4^3 = 64. A factorial too
// large for double gives infinity, not a fault.
TEST(ExpressionEvaluator, Computes) {
    const std::pair<std::string, double> cases[] = {
        {" 2 *\t(1+2)-1", 5},
        {"1+2*3^2/4", 5.5},
        {"2-3-4", -5},
        {"2^3^2", 64},
        {"-(1+2)*2+1", -5},
        {"-2^2", 4},
        {"2*-3--1++2", -3},
        {"(4)-1", 3},
        {"2*3!-(1+2)!+0!", 7},
        {"sqrt16^3+sqrt(0)", 64},
        {"log(1000)+ln(2)", 3 + std::numbers::ln2},
        {"sin(1)+2*cos(1)+4*tan(1)", std::sin(1) + 2 * std::cos(1) + 4 * std::tan(1)},
        {"0.000+1.", 1},
        {"1" + std::string(254, '0'), 1e254},
        {"171!", INFINITY},
        {"(10^300)!", INFINITY},
        {std::string(100000, '(') + "7" + std::string(100000, ')'), 7},
    };
    for (const auto& [expression, value] : cases) {
        EXPECT_DOUBLE_EQ(CExpressionEvaluator(expression).Evaluate(), value) << expression;
    }
}

// The order of the checks decides which of several faults is reported. (SIN(1) also lacks a
// bracket, but the bad character wins. The trailing operator of *1+ is found before the leading
// one that makes *1 a Syntax fault.
TEST(ExpressionEvaluator, ReportsTheFirstFault) {
    using enum CalcError;
    const struct {
        std::string expression;
        CalcError code;
        std::size_t position;
        std::string message;
    } cases[] = {
        {"(SIN(1)", Character, 1, "非法字符"},
        {"1＋2", Character, 1, "非法字符"},
        {"1)(", Brackets, 1, "括号个数不匹配或右括号在左括号之前出现"},
        {"(1+", Brackets, 3, "括号个数不匹配"},
        {"*1+", Token, 2, "无意义的运算符"},
        {"2*si(1)", Token, 2, "wrong input: --> si <--"},
        {".5", Token, 0, "wrong input: --> . <--"},
        {std::string(300, 's'), Token, 0, "wrong input: --> " + std::string(300, 's') + " <--"},
        {"1.2.3", DecimalPoints, 0, "小数点过多"},
        {"0.0000000000000001", Operand, 0, "获取操作数失败"},
        {std::string(256, '1'), Operand, 0, "获取操作数失败"},
        {" ", Empty, 0, "表达式不能为空"},
        {"*1", Syntax, 0, "Syntax error: --> * <--"},
        {"--1", Syntax, 0, "Syntax error: --> - <--"},
        {"1+2.50sin1", Syntax, 2, "Syntax error: --> 2.5sin <--"},
        {"2*(-(1))", Syntax, 2, "Syntax error: --> (- <--"},
        {"()", Syntax, 0, "Syntax error: --> () <--"},
        {"3!!", Syntax, 1, "Syntax error: --> !! <--"},
        {"sin-1", Syntax, 0, "Syntax error: --> sin- <--"},
        {"1*ln", Syntax, 2, "Syntax error: --> ln <--"},
        {"1/(2-2)", Computation, 1, "除数不应为0"},
        {"log0", Computation, 0, "对数不应为非负数"},
        {"ln(-1)", Computation, 0, "对数不应为非负数"},
        {"sqrt(-1)", Computation, 0, "开方不应为非负数"},
        {"-2.5!", Computation, 4, "阶乘应为整数"},
        {"-2!", Computation, 2, "阶乘应为非负数"},
    };
    for (const auto& [expression, code, position, message] : cases) {
        SCOPED_TRACE(expression);
        try {
            const double value = CExpressionEvaluator(expression).Evaluate();
            // Without this a row that gives a value would pass unnoticed.
            ADD_FAILURE() << "gave " << value;
        } catch (const CCalcException& fault) {
            EXPECT_EQ(fault.what(), message);
            EXPECT_EQ(fault.GetCode(), code);
            EXPECT_EQ(fault.GetPosition(), position);
        }
    }
}

}  // namespace
