#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

/// An array of per-frame data. It starts with room for a usual test and doubles when that is
/// used up, so that appending does not allocate in the frame loop.
template <class T>
class CGrowArray {
public:
    explicit CGrowArray(int capacity = 1) { m_items.reserve(std::max(capacity, 1)); }

    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    std::span<const T> GetData() const { return m_items; }

    /// The array must not be empty.
    T& Last() { return m_items.back(); }
    const T& Last() const { return m_items.back(); }

    void Append(const T& item) { SetAt(GetCount(), item); }

    /// Beyond the count, the array grows to end at `index` and the elements skipped are zero.
    /// A negative index changes nothing.
    void SetAt(int index, T item) {
        if (index < 0) return;
        const auto position = static_cast<std::size_t>(index);
        if (position >= m_items.size()) {
            std::size_t capacity = std::max<std::size_t>(m_items.capacity(), 1);
            while (capacity <= position) capacity *= 2;
            m_items.reserve(capacity);
            m_items.resize(position + 1);
        }
        m_items[position] = item;
    }

    void Clear() { m_items.clear(); }
    /// Drops the elements from `index` on; nothing for an index beyond the count.
    void RemoveFrom(int index) {
        if (index >= 0 && index < GetCount()) m_items.resize(static_cast<std::size_t>(index));
    }

    /// The index of the first element whose time is greater than `t`; -1 when there is none.
    int FindFirstAfter(float t) const {
        const auto found = std::ranges::find_if(m_items, [t](const T& item) { return item.t > t; });
        return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
    }

private:
    std::vector<T> m_items;
};
