#pragma once

#include <compare>
#include <optional>
#include <string>

#include <QFont>

#include "base/color.h"

/// The place of a cell; (-1, -1) is no cell. Ids are ordered row by row.
struct GridCellId {
    int row = -1;
    int column = -1;

    auto operator<=>(const GridCellId&) const = default;
};

/// A rectangle of cells; all four bounds are inclusive.
struct GridCellRange {
    int minRow = -1;
    int minColumn = -1;
    int maxRow = -1;
    int maxColumn = -1;

    /// The range that has the two cells at opposite corners.
    static GridCellRange Between(GridCellId a, GridCellId b);

    GridCellId First() const { return {minRow, minColumn}; }
    GridCellId Last() const { return {maxRow, maxColumn}; }

    bool IsValid() const;

    /// Calls `visit` with the id of every cell of a valid range, row by row.
    void ForEach(auto visit) const {
        if (!IsValid()) return;
        for (int row = minRow; row <= maxRow; ++row) {
            for (int column = minColumn; column <= maxColumn; ++column) {
                visit(GridCellId{row, column});
            }
        }
    }

    bool operator==(const GridCellRange&) const = default;
};

/// The bits of a cell's state.
enum GridCellState : unsigned {
    kCellFocused = 0x01,
    kCellSelected = 0x02,
    kCellDropHighlighted = 0x04,
    kCellReadOnly = 0x08,
    kCellFixed = 0x10,
    kCellFixedRow = 0x20,
    kCellFixedColumn = 0x40,
    kCellModified = 0x80,
};

/// How a text is laid out in its cell. A text that is cut short ends in an ellipsis.
struct GridTextFormat {
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    /// Takes effect only in a cell with room for two lines.
    bool wordBreak = false;

    bool operator==(const GridTextFormat&) const = default;
};

inline constexpr GridTextFormat kGridCenteredWordBreak{Qt::AlignHCenter | Qt::AlignTop, true};

/// The argument of `CGridCtrl::SetItem`. What is left unset stays as it is in the cell.
struct GridItem {
    int row = -1;
    int column = -1;
    std::optional<std::string> text{};
    std::optional<unsigned> state{};
    std::optional<GridTextFormat> format{};
    std::optional<Color> backColor{};
    std::optional<Color> textColor{};
    std::optional<QFont> font{};
    std::optional<int> margin{};
};

enum class GridNotifyCode {
    Click,
    DoubleClick,
    RightClick,
    SelectionChanging,
    SelectionChanged,
    /// A text is about to be edited or replaced. `Refuse` prevents that.
    TextChanging,
    /// The user typed, pasted, dropped, cut or deleted a text, and the cell holds the new one.
    /// `Refuse` puts the old text back.
    TextChanged,
    BeginDrag,
};

/// The message by which a grid tells its parent what the user does. The handler may show a box and
/// change the grid, but not delete it.
struct GridNotifyInfo {
    GridNotifyCode code;
    int row;
    int column;
    mutable bool refused = false;

    void Refuse() const { refused = true; }
};
