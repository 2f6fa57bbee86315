#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

enum class CalcError {
    Computation = 0,
    Brackets = 1,
    Token = 2,
    Character = 3,
    DecimalPoints = 4,
    Operand = 5,
    Syntax = 6,
    Empty = 7,
};

/// A fault in an expression; `what()` is the message for the user.
class CCalcException : public std::runtime_error {
public:
    CCalcException(CalcError code, const std::string& message, std::size_t position)
        : std::runtime_error(message), m_code(code), m_position(position) {}

    CalcError GetCode() const { return m_code; }
    /// An index into the expression without its blanks.
    std::size_t GetPosition() const { return m_position; }

private:
    CalcError m_code;
    std::size_t m_position;
};
