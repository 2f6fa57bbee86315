/*
 * Checks the table behind the view without much input: how values become text, what happens to
 * places outside the table, and what cells keep or lose when the table shrinks, merges, or changes
 * a cell's type. Calls with a bad place are expected to return false and leave the table as it
 * was. The fixture's 6 x 4 cells make row 6 and column 4 the first ones outside.
 */
#include "grid_fixture.h"

using GridModel = GridTest;

TEST_F(GridModel, FormatsNumbersAndIgnoresPlacesOutsideTheTable) {
    grid.SetItemText(0, 0, 7);
    grid.SetItemText(0, 1, 2.5F);
    grid.SetItemText(0, 2, -0.004F);
    // Whole numbers print plainly and floats with two decimals. -0.004 rounds to zero but keeps
    // its sign.
    EXPECT_EQ(Texts({0, 0, 0, 2}), "7 2.50 -0.00");

    for (const auto [row, column] : {GridCellId{6, 0}, {0, 4}, {-1, 0}, {0, -1}}) {
        EXPECT_FALSE(grid.SetItemText(row, column, "x"));
        EXPECT_FALSE(grid.SetItemState(row, column, kCellSelected));
        EXPECT_FALSE(grid.SetCellType<CGridCellNumeric>(row, column));
        EXPECT_EQ(grid.GetItemText(row, column), "");
    }
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_FALSE(grid.SetRowCount(-1));
    EXPECT_FALSE(grid.SetRowHeight(1, -1));
    EXPECT_EQ(grid.GetRowHeight(1), kHeight);
    // A row that does not exist answers -1, which no real row can have, since negative heights are
    // refused.
    EXPECT_EQ(grid.GetRowHeight(6), -1);
}

TEST_F(GridModel, ShrinkingDropsFocusSelectionAndEditAndGrowingGivesFreshCells) {
    grid.MergeCells(0, 1, 0, 3);
    Drag(grid, At(1, 1), At(5, 3));
    // Leaves an editor open on purpose, with a merge and a selection that both reach past the
    // coming size.
    Type(grid, "x");

    grid.SetRowCount(3);
    grid.SetColumnCount(2);
    EXPECT_FALSE(grid.IsEditing());
    // The open edit is thrown away, not finished, so the page hears nothing of it.
    EXPECT_THAT(edits, testing::IsEmpty());
    EXPECT_EQ(grid.GetFocusCell(), GridCellId{});
    EXPECT_EQ(grid.GetSelectedCellRange(), (GridCellRange{1, 1, 2, 1}));
    // The merge lost columns 2 and 3, so its first cell is back to the width of one column.
    EXPECT_EQ(grid.GetCellRect(0, 1), QRect(kWidth, 0, kWidth, kHeight));

    grid.SetColumnCount(3);
    grid.SetRowCount(4);
    // Column 2 comes back empty and not with its old "c2"; the new lines also take the default
    // sizes instead of 60 x 28.
    EXPECT_EQ(Texts({2, 0, 3, 2}), "a2 b2 -|- - -");
    const CGridDefaultCell& defaults = grid.GetDefaultCell(false, false);
    EXPECT_EQ(grid.GetCellRect(3, 2),
              QRect(2 * kWidth, 3 * kHeight, defaults.GetWidth(), defaults.GetHeight()));
}

TEST_F(GridModel, ChangingACellsTypeKeepsWhatItHolds) {
    // The item names no text, so "b1" must survive this call as well as the change of type below.
    grid.SetItem({.row = 1, .column = 1, .state = kCellReadOnly, .backColor = kYellow});
    grid.MergeCells(1, 0, 1, 1);
    ASSERT_TRUE(grid.SetCellType<CGridCellNumeric>(1, 1));

    const CGridCell& cell = *grid.GetCell(1, 1);
    EXPECT_TRUE(cell.TakesDigitsOnly());
    EXPECT_EQ(cell.GetText(), "b1");
    EXPECT_TRUE(cell.IsReadOnly());
    EXPECT_EQ(cell.GetLook(grid.GetDefaultCell(false, false)).backColor, ToQColor(kYellow));
    EXPECT_EQ(grid.GetMergeOwner(1, 1), (GridCellId{1, 0}));
}

TEST_F(GridModel, AMergeOutsideTheTableChangesNothing) {
    for (const GridCellRange range :
         {GridCellRange{0, 0, 0, 4}, {0, 0, 6, 1}, {-1, 0, 1, 1}, {1, 1, 0, 0}}) {
        EXPECT_FALSE(grid.MergeCells(range.minRow, range.minColumn, range.maxRow, range.maxColumn));
        EXPECT_EQ(grid.GetMergeOwner(0, 1), (GridCellId{0, 1}));
        EXPECT_EQ(grid.GetCellRect(0, 0), QRect(0, 0, kWidth, kHeight));
    }
}

TEST_F(GridModel, ModifiedMarksFollowChangedCellsOnly) {
    grid.SetModified(false);
    ClickCell(1, 1);
    // Finishing an edit with the same text is no change. Enter leaves the focus on (1, 1), so the
    // next typing goes to the same cell without a click.
    Type(grid, "b1\n");
    EXPECT_FALSE(grid.IsModified());

    Type(grid, "x\n");
    EXPECT_TRUE(grid.IsModified());
    EXPECT_TRUE(grid.IsModified(1, 1));
    EXPECT_FALSE(grid.IsModified(1, 2));
}
