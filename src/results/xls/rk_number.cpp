#include "results/xls/rk_number.h"

#include <bit>
#include <cmath>

namespace {

constexpr std::uint32_t kHundredfold = 1;
constexpr std::uint32_t kInteger = 2;
constexpr int kFlagBits = 2;
constexpr int kIntegerLimit = 1 << 29;
constexpr std::uint64_t kTop30Bits = ~std::uint64_t{0} << 34;

std::int64_t Truncate(double value) {
    return static_cast<std::int64_t>(value);
}

bool HasAtMostTwoDecimals(double value) {
    // Written so that NaN fails too.
    const bool truncatable = std::fabs(value * 10000) < 0x1p63;
    return truncatable && Truncate(value * 10000) == 100 * Truncate(value * 100);
}

}  // namespace

std::optional<std::uint32_t> IntegerToRk(int value) {
    if (value < -kIntegerLimit || value >= kIntegerLimit) return std::nullopt;
    return static_cast<std::uint32_t>(value) << kFlagBits | kInteger;
}

std::optional<std::uint32_t> DoubleToRk(double value) {
    if (!HasAtMostTwoDecimals(value)) return std::nullopt;
    const bool whole = 100 * Truncate(value) == Truncate(value * 100);
    const double factor = whole ? 1 : 100;
    const std::uint64_t kept = std::bit_cast<std::uint64_t>(value * factor) & kTop30Bits;
    if (std::bit_cast<double>(kept) / factor != value) return std::nullopt;
    return static_cast<std::uint32_t>(kept >> 32) | (whole ? 0 : kHundredfold);
}
