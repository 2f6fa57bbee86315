/*
 * Gives the grid tests a shown page with a filled grid, records of what the grid reported, and
 * readable failure messages for cells and ranges. The constructor hooks the recorders to the page
 * before it fills the grid and shows the page. Tests then act through Click, PressKey and similar
 * helpers and read `codes`, `changed` and `edits`. A test that wants to interfere sets `onNotify`
 * or `onEdited`, which run inside the grid's own message.
 */
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <QLineEdit>
#include <QScrollBar>
#include <gmock/gmock.h>

#include "base/text.h"
#include "controls/grid/grid_ctrl.h"
#include "support/ui/ui_test.h"
#include "window/messages.h"

// GoogleTest finds PrintTo through the argument's type. It is inline because several test files
// include this header.
inline void PrintTo(const GridCellId& id, std::ostream* out) {
    *out << Format("(%d, %d)", id.row, id.column);
}

inline void PrintTo(const GridCellRange& range, std::ostream* out) {
    *out << Format("(%d, %d)-(%d, %d)", range.minRow, range.minColumn, range.maxRow,
                   range.maxColumn);
}

/// A page with a grid of 6 x 4 cells, each 60 x 28 pixels and named for its place: "a0" to "d5".
/// Without scroll bars the view is 400 x 300.
class GridTest : public UiTest {
public:
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 28;

    GridTest() {
        OnMessage<GridNotifyInfo>(&page, [this](const GridNotifyInfo& info) {
            codes.push_back(info.code);
            if (info.code == GridNotifyCode::TextChanged) {
                // Recorded before `onNotify` runs, so a change that the handler then refuses is in
                // the list too.
                changed.push_back({info.row, info.column});
            }
            if (onNotify) onNotify(info);
        });
        OnMessage<WM_GRID_CELL_EDITED>(&page, [this](const WM_GRID_CELL_EDITED& message) {
            edits.push_back(message.edit);
            if (onEdited) onEdited();
        });
        // The frame takes its width on both sides of the viewport, so it is added to keep the view
        // itself at 400 x 300.
        const int frame = 2 * grid.frameWidth();
        grid.resize(400 + frame, 300 + frame);
        grid.EnableDragAndDrop(true);
        // Sits below the grid, as the control that Tab should reach when it leaves the grid.
        nextControl.setGeometry(0, 320, 100, 24);
        Fill(6, 4);
        page.resize(420, 350);
        Show(page);
    }

    // May be called again in a test: it sets counts, sizes and texts, so hidden lines get their
    // size back, but it does not reset read-only states or fixed lines. Column 2 of row 3 becomes
    // "c3".
    void Fill(int rows, int columns) {
        grid.SetRowCount(rows);
        grid.SetColumnCount(columns);
        for (int row = 0; row < rows; ++row) grid.SetRowHeight(row, kHeight);
        for (int column = 0; column < columns; ++column) grid.SetColumnWidth(column, kWidth);
        GridCellRange{0, 0, rows - 1, columns - 1}.ForEach([this](GridCellId id) {
            grid.SetItemText(id.row, id.column, Format("%c%d", 'a' + id.column, id.row));
        });
    }

    // Works from the grid's present layout, so a point goes stale once lines are resized or
    // scrolled.
    QPoint At(int row, int column) const {
        return grid.GetCellRangeRect({row, column, row, column}).center();
    }

    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = {}) {
        Click(grid, At(row, column), modifiers);
    }

    /// The texts of a range as "a0 b0|a1 b1", with "-" for an empty one.
    std::string Texts(const GridCellRange& range) const {
        std::string texts;
        range.ForEach([&](GridCellId id) {
            // The first cell gets no separator, and a cell in the leftmost column starts a new row
            // with "|". This needs ForEach to walk row by row.
            if (id != range.First()) texts += id.column == range.minColumn ? '|' : ' ';
            const std::string text = grid.GetItemText(id.row, id.column);
            texts += text.empty() ? "-" : text;
        });
        return texts;
    }

    QLineEdit& Edit() { return Find<QLineEdit>(grid, "gridCellEdit"); }

    std::vector<GridNotifyCode> codes;
    std::vector<GridCellId> changed;
    std::vector<GridCellEditInfo> edits;
    std::function<void(const GridNotifyInfo&)> onNotify;
    std::function<void()> onEdited;

    // Declared after the records and handlers: members are destroyed in reverse order, so a
    // message sent while the page is torn down still finds them alive.
    QWidget page;
    // The page owns the grid and the line edit as their parent. `page` must stay above them
    // because their initialisers use it.
    CGridCtrl& grid = *new CGridCtrl(&page);
    QLineEdit& nextControl = *new QLineEdit(&page);
};
