#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// Appends the low `size` bytes of a value, the least significant first.
inline void PutBytes(std::string& out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<char>(value >> 8 * i));
}

inline void Put8(std::string& out, std::uint64_t value) {
    PutBytes(out, value, 1);
}

inline void Put16(std::string& out, std::uint64_t value) {
    PutBytes(out, value, 2);
}

inline void Put32(std::string& out, std::uint64_t value) {
    PutBytes(out, value, 4);
}

inline void PutZeros(std::string& out, std::size_t count) {
    out.append(count, '\0');
}

inline void PutUtf16(std::string& out, std::u16string_view text) {
    for (const char16_t unit : text) Put16(out, unit);
}

/// How many units of a size it takes to hold an amount.
constexpr std::size_t UnitsFor(std::size_t amount, std::size_t unitSize) {
    return (amount + unitSize - 1) / unitSize;
}
