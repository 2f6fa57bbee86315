#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "results/xls/sst_record.h"

/// Numbers the distinct texts of a workbook in the order of their first use.
class SharedStrings {
public:
    /// No more than `cellCount` texts may be added.
    explicit SharedStrings(std::size_t cellCount);

    /// Counts one more cell with this text and returns the text's index. The characters are not
    /// copied: they must outlive the object.
    std::uint32_t Add(const BiffString16& text);

    /// Nothing when a text is too long for the table.
    std::optional<CSstRecord> ToRecord() const;

private:
    struct Slot {
        static constexpr std::uint32_t kUnused = UINT32_MAX;

        std::uint32_t hash = 0;
        std::uint32_t index = kUnused;
    };

    std::vector<BiffString16> m_strings;
    // A flat hash table: the scattered nodes of a standard map slow large tables down unduly.
    std::vector<Slot> m_slots;
    std::uint32_t m_totalCount = 0;
};
