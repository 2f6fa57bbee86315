#pragma once

#include <span>

#include "tools/calc_token.h"

/// The value of tokens whose brackets and syntax are sound. Equal priorities group from the left,
/// and "!" applies at once to the operand before it. Throws `CCalcException` for an operand that
/// its operation does not take.
double Compute(std::span<const CalcToken> tokens);
