/*
 * Maps between line numbers and pixels by running sums of the line sizes. `Resize` and `SetSize`
 * cut off the sums that they make wrong, and `Offset` rebuilds them when next asked.
 * `FirstLineFrom` searches them, and the view calculations rest on these two.
 */
#include "controls/grid/grid_axis.h"

#include <algorithm>
#include <numeric>

void GridAxis::Resize(int count, int newSize) {
    const int kept = std::min(count, Count());
    m_totalExtent -= std::accumulate(m_sizes.begin() + kept, m_sizes.end(), 0);
    m_totalExtent += (count - kept) * newSize;
    m_sizes.resize(count, newSize);
    // The sum before line `kept` counts only kept lines, so it still holds.
    m_offsets.resize(std::min<std::size_t>(m_offsets.size(), kept + 1));
    m_fixedCount = std::min(m_fixedCount, count);
}

bool GridAxis::SetSize(int line, int size) {
    if (!Has(line) || size < 0) return false;
    m_totalExtent += size - m_sizes[line];
    m_sizes[line] = size;
    m_offsets.resize(std::min<std::size_t>(m_offsets.size(), line + 1));
    return true;
}

int GridAxis::Neighbour(int line, int step) const {
    for (int next = line + step; next >= m_fixedCount && next < Count(); next += step) {
        if (m_sizes[next] > 0) return next;
    }
    return line;
}

int GridAxis::PositionShowing(int line, int viewExtent) const {
    if (line < m_fixedCount) return m_position;
    if (line < FirstInView()) return PositionOf(line);
    if (End(line) <= viewExtent) return m_position;
    const int first = FirstLineFrom(Offset(line + 1) - (viewExtent - FixedExtent()));
    return PositionOf(std::min(first, line));
}

int GridAxis::FirstInView() const {
    return std::max(m_fixedCount, std::min(FirstLineFrom(FixedExtent() + m_position), Count() - 1));
}

int GridAxis::LastInView(int viewExtent) const {
    // A line that the view's end cuts off counts too.
    return std::min(FirstLineFrom(viewExtent + ScrolledOut()), Count()) - 1;
}

bool GridAxis::IsInView(int line, int viewExtent) const {
    return Has(line) && (line < m_fixedCount || line >= FirstInView()) && Start(line) < viewExtent;
}

int GridAxis::Start(int line) const {
    return line < m_fixedCount ? Offset(line) : Offset(line) - ScrolledOut();
}

int GridAxis::LineAt(int coordinate) const {
    if (coordinate < 0) return -1;
    const int offset = coordinate < FixedExtent() ? coordinate : coordinate + ScrolledOut();
    return offset < m_totalExtent ? FirstLineFrom(offset + 1) - 1 : -1;
}

int GridAxis::Offset(int line) const {
    while (std::ssize(m_offsets) <= line) {
        m_offsets.push_back(m_offsets.back() + m_sizes[m_offsets.size() - 1]);
    }
    return m_offsets[line];
}

/// The first line that starts at or after `offset`; at least `Count()` when there is none.
int GridAxis::FirstLineFrom(int offset) const {
    // The binary search needs all the sums, which ascend as long as no size is negative.
    Offset(Count());
    return static_cast<int>(std::ranges::lower_bound(m_offsets, offset) - m_offsets.begin());
}
