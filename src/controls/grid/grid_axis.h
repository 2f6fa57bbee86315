#pragma once

#include <vector>

/// The rows or the columns of a grid, here called lines: their sizes in pixels, how many of them
/// are fixed, and how far the others are scrolled. A line of size 0 is hidden.
///
/// A "position" counts pixels over the scrolling lines; a "coordinate" is a pixel of the view.
class GridAxis {
public:
    int Count() const { return static_cast<int>(m_sizes.size()); }
    bool Has(int line) const { return line >= 0 && line < Count(); }
    void Resize(int count, int newSize);

    int FixedCount() const { return m_fixedCount; }
    void SetFixedCount(int count) { m_fixedCount = count; }

    /// -1 for a line that does not exist.
    int Size(int line) const { return Has(line) ? m_sizes[line] : -1; }
    bool SetSize(int line, int size);

    int TotalExtent() const { return m_totalExtent; }
    int FixedExtent() const { return Offset(m_fixedCount); }

    /// The nearest scrolling line after (`step` 1) or before (-1) `line` that is not hidden;
    /// `line` itself when there is none.
    int Neighbour(int line, int step) const;
    int FirstShown() const { return Neighbour(m_fixedCount - 1, 1); }
    int LastShown() const { return Neighbour(Count(), -1); }

    void SetPosition(int position) { m_position = position; }
    /// The position at which `line` is the first in view.
    int PositionOf(int line) const { return Offset(line) - FixedExtent(); }
    /// The smallest move from the present position that shows `line` in a view of that extent.
    int PositionShowing(int line, int viewExtent) const;

    /// The first scrolling line in view. The view moves by whole lines.
    int FirstInView() const;
    int LastInView(int viewExtent) const;
    bool IsInView(int line, int viewExtent) const;

    /// The coordinate at which a line starts, also when it is out of view.
    int Start(int line) const;
    int End(int line) const { return Start(line) + Size(line); }
    /// -1 when no line lies at the coordinate.
    int LineAt(int coordinate) const;

private:
    int Offset(int line) const;
    int FirstLineFrom(int offset) const;
    int ScrolledOut() const { return PositionOf(FirstInView()); }

    std::vector<int> m_sizes;
    int m_totalExtent = 0;
    int m_fixedCount = 0;
    int m_position = 0;
    /// The sum of the sizes before each line. It is extended on demand, so that sizing line after
    /// line stays linear, and painting does not depend on how far the view is scrolled.
    mutable std::vector<int> m_offsets{0};
};
