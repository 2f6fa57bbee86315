#pragma once

#include <cstdint>
#include <optional>

// An RK word is a number in 32 bits: a 30-bit integer, or the top 30 bits of a double or of its
// hundredfold. A value that would not be read back exactly has none.

std::optional<std::uint32_t> IntegerToRk(int value);
std::optional<std::uint32_t> DoubleToRk(double value);
