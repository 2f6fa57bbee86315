#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// One bit each, so that a set of types is a mask.
enum TokenType : unsigned {
    kOpenBracket = 1,
    kCloseBracket = 2,
    kNumber = 4,
    kOperator = 8,
    kFunction = 16,
    kFactorial = 32,
};

enum class CalcFunction { Sin, Cos, Tan, Log, Ln, Sqrt };

struct CalcToken {
    TokenType type = kNumber;
    std::size_t position = 0;
    double number = 0;
    /// Of a bracket, an operator or "!".
    char symbol = 0;
    CalcFunction function = CalcFunction::Sin;

    /// How a message shows the token.
    std::string Text() const;
};

/// Splits an expression without blanks. Throws `CCalcException` for a bad number or name.
std::vector<CalcToken> Tokenize(std::string_view expression);
