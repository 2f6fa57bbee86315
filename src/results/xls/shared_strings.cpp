#include "results/xls/shared_strings.h"

#include <algorithm>
#include <functional>

SharedStrings::SharedStrings(std::size_t cellCount) : m_slots(cellCount + cellCount / 2 + 1) {
    m_strings.reserve(cellCount);
}

std::uint32_t SharedStrings::Add(const BiffString16& text) {
    ++m_totalCount;
    const auto hash = static_cast<std::uint32_t>(std::hash<BiffString16>()(text));
    for (std::size_t position = hash;; ++position) {
        Slot& slot = m_slots[position % m_slots.size()];
        if (slot.index == Slot::kUnused) {
            slot = {hash, static_cast<std::uint32_t>(m_strings.size())};
            m_strings.push_back(text);
            return slot.index;
        }
        if (slot.hash == hash && m_strings[slot.index] == text) return slot.index;
    }
}

std::optional<CSstRecord> SharedStrings::ToRecord() const {
    const auto isTooLong = [](const BiffString16& string) {
        return std::visit([](auto text) { return text.size() > kMaxBiffStringLength; }, string);
    };
    if (std::ranges::any_of(m_strings, isTooLong)) return std::nullopt;
    return CSstRecord(m_totalCount, m_strings);
}
