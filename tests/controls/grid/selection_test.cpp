/*
 * Checks how clicks, drags and keys change the selected cells and the focus. Most steps are played
 * through the viewport or the keyboard, and the result is read back from the grid or from the
 * order of recorded notifications. Scrolling during a drag runs on a timer, which the tests move
 * forward with Advance. Steps build on each other within a test, so their order matters.
 */
#include "grid_fixture.h"

using GridSelection = GridTest;
using testing::ElementsAre;

TEST_F(GridSelection, ClickShiftClickAndControlClick) {
    int clicks = 0;
    QObject::connect(&grid, &CGridCtrl::Clicked, [&] { ++clicks; });
    ClickCell(1, 1);
    EXPECT_THAT(codes, ElementsAre(GridNotifyCode::SelectionChanging,
                                   GridNotifyCode::SelectionChanged, GridNotifyCode::Click));
    // Lies in the view but beyond the 240 x 168 pixels of cells, so no Clicked signal may follow.
    Click(grid, QPoint(390, 290));
    EXPECT_EQ(clicks, 1);

    ClickCell(2, 2, Qt::ShiftModifier);
    EXPECT_EQ(grid.GetSelectedCellRange(), (GridCellRange{1, 1, 2, 2}));
    ClickCell(4, 0, Qt::ControlModifier);
    ClickCell(1, 1, Qt::ControlModifier);
    // Shift gives a 2 x 2 block from the first click, Ctrl adds (4, 0) and then takes (1, 1) away:
    // 4 + 1 - 1.
    EXPECT_EQ(grid.GetSelectedCount(), 4);
    EXPECT_TRUE(grid.IsCellSelected(4, 0));
    EXPECT_FALSE(grid.IsCellSelected(1, 1));

    grid.MergeCells(0, 1, 0, 3);
    ClickCell(0, 3);
    // A click on any part of a merge selects the owner cell alone, not the columns it covers.
    EXPECT_EQ(grid.GetSelectedCellRange(), (GridCellRange{0, 1, 0, 1}));

    RightClick(grid, At(3, 3));
    EXPECT_EQ(grid.GetFocusCell(), (GridCellId{3, 3}));
    EXPECT_EQ(codes.back(), GridNotifyCode::RightClick);
}

TEST_F(GridSelection, ASecondClickClearsTheSelectionOfAGridThatIsNotEditable) {
    grid.SetEditable(false);
    ClickCell(1, 1);
    ClickCell(1, 1);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_EQ(grid.GetFocusCell(), GridCellId{});
    ClickCell(1, 1);
    EXPECT_TRUE(grid.IsCellSelected(1, 1));
}

TEST_F(GridSelection, DraggingPastTheEdgeScrollsUntilTheRelease) {
    Fill(100, 4);
    PressMouse(grid, At(2, 1));
    MoveMouse(grid, At(4, 2), Qt::LeftButton);
    // While the pointer is inside the view, waiting must not scroll.
    Advance(100);
    EXPECT_EQ(grid.GetSelectedCellRange(), (GridCellRange{2, 1, 4, 2}));

    // 30 pixels below the view's bottom edge at 300.
    const QPoint below(At(4, 2).x(), 330);
    MoveMouse(grid, below, Qt::LeftButton);
    // Five timer steps of 25 ms, each scrolling one row. With row 5 at the top, the view's last
    // pixel falls in row 5 + 299 / 28 = 15, which becomes the selection's end.
    Advance(5 * 25);
    ReleaseMouse(grid, below);
    // The release must stop the timer, or the top row would go past 5.
    Advance(100);
    EXPECT_EQ(grid.GetTopLeftScrollCell().row, 5);
    EXPECT_EQ(grid.GetSelectedCellRange(), (GridCellRange{2, 1, 15, 2}));
}

TEST_F(GridSelection, KeysMoveTheFocusOverHiddenLinesAndKeepItInView) {
    Fill(40, 4);
    grid.SetRowHeight(2, 0);
    grid.SetColumnWidth(2, 0);
    ClickCell(1, 1);
    const struct {
        Qt::Key key;
        GridCellId focus;
        Qt::KeyboardModifiers modifiers = {};
    } steps[] = {{Qt::Key_Right, {1, 3}},
                 {Qt::Key_Right, {1, 3}},
                 {Qt::Key_Tab, {3, 0}},
                 {Qt::Key_Backtab, {1, 3}, Qt::ShiftModifier},
                 {Qt::Key_Down, {3, 3}},
                 {Qt::Key_Home, {3, 0}},
                 {Qt::Key_PageDown, {15, 0}},
                 {Qt::Key_End, {39, 3}, Qt::ControlModifier},
                 {Qt::Key_Up, {38, 3}},
                 {Qt::Key_PageDown, {39, 3}},
                 {Qt::Key_Home, {0, 0}, Qt::ControlModifier},
                 {Qt::Key_Left, {0, 0}}};
    for (const auto& [key, focus, modifiers] : steps) {
        PressKey(grid, key, modifiers);
        ASSERT_EQ(grid.GetFocusCell(), focus);
        // The selection follows the focus as one cell; the Shift held for Backtab must not extend
        // it.
        EXPECT_EQ(grid.GetSelectedCellRange(), GridCellRange::Between(focus, focus));
        EXPECT_TRUE(grid.viewport()->rect().contains(grid.GetCellRect(focus.row, focus.column)));
    }
}

TEST_F(GridSelection, ShiftExtendsControlASelectsAllAndTabLeavesAtTheEnd) {
    ClickCell(2, 1);
    PressKey(grid, Qt::Key_Down, Qt::ShiftModifier);
    PressKey(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.GetSelectedCellRange(), (GridCellRange{2, 1, 4, 1}));

    // Drops what the click and the Shift steps recorded, so that the list shows selecting 24 cells
    // as one pair of notifications and not one pair per cell.
    codes.clear();
    PressKey(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid.GetSelectedCount(), 24);
    EXPECT_THAT(codes,
                ElementsAre(GridNotifyCode::SelectionChanging, GridNotifyCode::SelectionChanged));

    PressKey(grid, Qt::Key_End, Qt::ControlModifier);
    // The focus is on the last cell, so Tab has nowhere to go in the grid and hands the focus on.
    PressKey(grid, Qt::Key_Tab);
    EXPECT_TRUE(nextControl.hasFocus());
}
