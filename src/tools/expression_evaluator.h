#pragma once

#include <string>

#include "tools/calc_exception.h"

/// Checks and computes an arithmetic expression: numbers, + - * / ^ !, brackets and the functions
/// sin, cos, tan (radians), log (base 10), ln and sqrt. Blanks and tabs mean nothing.
class CExpressionEvaluator {
public:
    explicit CExpressionEvaluator(std::string expression);

    /// Throws `CCalcException` for the first fault found.
    double Evaluate() const;

private:
    void CheckCharacters() const;
    void CheckBrackets() const;

    std::string m_expression;
};
