#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "results/xls/biff_record.h"

/// A string with a 16-bit character count: a view of 8-bit or of UTF-16 characters.
using BiffString16 = std::variant<std::string_view, std::u16string_view>;

inline constexpr std::size_t kMaxBiffStringLength = 0xFFFF;

/// The shared string table, cut into CONTINUE records where it outgrows one record.
class CSstRecord : public CBiffRecord {
public:
    /// `totalCount` is the number of cells that refer to the strings.
    CSstRecord(std::uint32_t totalCount, std::span<const BiffString16> strings);

private:
    template <class Character>
    void PutString(std::basic_string_view<Character> text);
    std::size_t RoomInPiece() const;
};
