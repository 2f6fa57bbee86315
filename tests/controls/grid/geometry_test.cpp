/*
 * Checks where cells lie in the viewport: when scroll bars appear, how far bars, wheel and
 * EnsureVisible scroll, and how fixed rows and columns stay put. The expected numbers follow from
 * the 400 x 300 view and the 60 x 28 cells of GridTest, so 300 pixels hold ten whole rows. Most
 * tests first enlarge the table with Fill so that there is something to scroll, then compare the
 * top row or the cell found at a point.
 */
#include <QApplication>
#include <QWheelEvent>

#include "grid_fixture.h"

class GridGeometry : public GridTest {
public:
    int TopRow() const { return grid.GetTopLeftScrollCell().row; }

    void Wheel(int delta) {
        QWheelEvent event({5, 5}, {5, 5}, {}, {0, delta}, {}, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &event);
    }

    QScrollBar& vertical = *grid.verticalScrollBar();
    QScrollBar& horizontal = *grid.horizontalScrollBar();
};

TEST_F(GridGeometry, BarsShowOnlyWhenNeededAndOneMayCallForTheOther) {
    const struct {
        // At 400 x 301 the cell is one pixel too tall; the vertical bar then narrows the view, 400
        // no longer fits and the horizontal bar follows. At 300 x 301 the width still fits beside
        // the bar. The last case repeats the first to show that both bars go away again.
        int width, height;
        bool horizontal, vertical;
    } cases[] = {{400, 300, false, false}, {300, 301, false, true}, {401, 200, true, false},
                 {400, 301, true, true},   {401, 300, true, true},  {400, 300, false, false}};
    Fill(1, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(Format("%d x %d", c.width, c.height));
        grid.SetColumnWidth(0, c.width);
        grid.SetRowHeight(0, c.height);
        Settle();
        EXPECT_EQ(horizontal.isVisible(), c.horizontal);
        EXPECT_EQ(vertical.isVisible(), c.vertical);
        EXPECT_EQ(vertical.maximum(), std::max(0, c.height - grid.viewport()->height()));
        EXPECT_EQ(horizontal.maximum(), std::max(0, c.width - grid.viewport()->width()));
    }
}

TEST_F(GridGeometry, ScrollsByWholeRowsAndPassesOverHiddenOnes) {
    Fill(40, 4);
    grid.SetRowHeight(0, 50);
    grid.SetRowHeight(2, 0);
    const auto rowAtTop = [this] { return grid.CellFromPoint({0, 0}).row; };
    for (int row : {1, 3, 4}) {
        vertical.triggerAction(QScrollBar::SliderSingleStepAdd);
        EXPECT_EQ(rowAtTop(), row);
    }
    // Rows 0, 1 and 3 are above the view: 50 + 28 + 28 pixels. The hidden row 2 adds nothing.
    EXPECT_EQ(grid.GetCellRect(0, 0).top(), -50 - 2 * kHeight);
    for (int row : {3, 1, 0, 0}) {
        vertical.triggerAction(QScrollBar::SliderSingleStepSub);
        EXPECT_EQ(rowAtTop(), row);
    }

    // One full notch moves three shown rows, here 0 to 1, 3 and 4. Four quarter notches must add
    // up to one notch and move three more, from 4 to 7.
    Wheel(-120);
    EXPECT_EQ(TopRow(), 4);
    for (int i = 0; i < 4; ++i) Wheel(-30);
    EXPECT_EQ(TopRow(), 7);

    vertical.triggerAction(QScrollBar::SliderToMaximum);
    // Forty rows less the ten that fit put row 30 at the top, which leaves a blank strip below row
    // 39.
    EXPECT_EQ(grid.GetVisibleScrollRange(), (GridCellRange{30, 0, 39, 3}));
    EXPECT_EQ(grid.CellFromPoint({-1, 10 * kHeight}), GridCellId{});
    // Five rows fit without scrolling, so the old position must be given up.
    grid.SetRowCount(5);
    EXPECT_EQ(TopRow(), 0);
}

TEST_F(GridGeometry, EnsureVisibleMovesNoFurtherThanNeeded) {
    Fill(100, 4);
    // Row 9 is the last that fits under top 0, and row 10 pushes the top to 1. Row 95 is already
    // in view below 90, so nothing moves. Row 20 lies above the view and becomes the top row
    // itself.
    for (const auto& [row, top] : {std::pair{9, 0}, {10, 1}, {99, 90}, {95, 90}, {20, 20}}) {
        grid.EnsureVisible(row, 0);
        EXPECT_EQ(TopRow(), top) << "row " << row;
    }
}

TEST_F(GridGeometry, FixedCellsStayInPlaceAndTakeNoFocus) {
    Fill(40, 20);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetItemBackColor(0, 0, kYellow);
    grid.EnsureVisible(39, 19);
    const auto [top, left] = grid.GetTopLeftScrollCell();

    // The first scrolled cell starts right after the fixed row and column, however far the grid
    // has scrolled.
    EXPECT_EQ(grid.GetCellRect(top, left).topLeft(), QPoint(kWidth, kHeight));
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.GetCellRect(39, 19)));
    EXPECT_EQ(grid.CellFromPoint({kWidth, kHeight - 1}), (GridCellId{0, left}));
    // With false the fixed row does not count as a hit and gives -1, while the column is still
    // found.
    EXPECT_EQ(grid.CellFromPoint({kWidth, kHeight - 1}, false), (GridCellId{-1, left}));
    EXPECT_EQ(PixelAt(*grid.viewport(), {50, 5}), ToQColor(kYellow));
    EXPECT_EQ(PixelAt(*grid.viewport(), {kWidth + 50, 5}), grid.palette().button().color());

    grid.SetFocusCell(0, 0);
    // A focus asked for in the fixed part moves to the nearest free cell.
    EXPECT_EQ(grid.GetFocusCell(), (GridCellId{1, 1}));
    grid.SelectAllCells();
    EXPECT_EQ(grid.GetSelectedCellRange(), (GridCellRange{1, 1, 39, 19}));
}
