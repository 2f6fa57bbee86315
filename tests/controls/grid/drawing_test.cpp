/*
 * Checks what the grid paints by grabbing its viewport and reading pixels, and when the title tip
 * appears. Points are worked out from kWidth and kHeight: column c starts at c * kWidth, and the
 * last pixel column and row of a cell carry the grid line. Captions are compared by the bounds of
 * their dark pixels, which gives place and size without relying on the shapes of glyphs.
 */
#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "grid_fixture.h"

namespace {

constexpr Color kHeader{180, 255, 180};
constexpr QColor kLine(192, 192, 192);

}  // namespace

class GridDrawing : public GridTest {
public:
    QColor Pixel(int x, int y) { return PixelAt(*grid.viewport(), {x, y}); }

    /// The bounds of the dark pixels inside an area.
    QRect Ink(const QRect& area) {
        // The image starts at the area's corner, so the bounds found in it have to be moved back
        // into viewport coordinates at the end.
        const QImage image = grid.viewport()->grab(area).toImage();
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The limit lets through dark text but not the backgrounds: the header colour has
                // a grey value of 217 and the grid lines have 192.
                if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
            }
        }
        // An empty result is returned unmoved, since a shifted empty rectangle would no longer
        // equal QRect().
        return ink.isNull() ? ink : ink.translated(area.topLeft());
    }

    void Caption(int row, int column, const std::string& text) {
        grid.SetItem({.row = row,
                      .column = column,
                      .text = text,
                      .format = kGridCenteredWordBreak,
                      .backColor = kHeader});
    }
};

TEST_F(GridDrawing, ShowsCellsLinesSelectionFocusAndTheAreaBeyond) {
    grid.SetItemBackColor(0, 1, kHeader);
    // The drag ends in the second cell, which gets the focus and a frame in the text colour, while
    // the first is merely selected.
    Drag(grid, At(2, 0), At(2, 1));
    const QPalette& palette = grid.palette();

    EXPECT_EQ(Pixel(kWidth - 2, 3), QColor(Qt::white));
    EXPECT_EQ(Pixel(kWidth - 1, 3), kLine);
    EXPECT_EQ(Pixel(kWidth, 3), ToQColor(kHeader));
    EXPECT_EQ(Pixel(3, kHeight - 1), kLine);
    EXPECT_EQ(Pixel(50, 2 * kHeight), palette.highlight().color());
    EXPECT_EQ(Pixel(kWidth + 50, 2 * kHeight), palette.highlightedText().color());
    // This point and the next lie just past the fixture's four columns and six rows.
    EXPECT_EQ(Pixel(4 * kWidth, 3), palette.dark().color());
    EXPECT_EQ(Pixel(3, 6 * kHeight), palette.dark().color());
}

TEST_F(GridDrawing, AMergedRangeShowsOneCaptionEvenWithItsOwnerScrolledOut) {
    Fill(6, 12);
    Caption(0, 1, "实验信息");
    grid.MergeCells(0, 1, 1, 5);
    const QRect range(kWidth, 0, 5 * kWidth, 2 * kHeight);

    const QRect caption = Ink(range);
    EXPECT_NEAR(caption.center().x(), range.center().x(), 2);
    EXPECT_LT(caption.width(), kWidth);
    // Inside the range the owner cell's own grid lines must be gone, so its last pixel shows the
    // background. Lines remain at the outer edges of the range.
    EXPECT_EQ(Pixel(2 * kWidth - 1, kHeight - 1), ToQColor(kHeader));
    EXPECT_EQ(Pixel(range.right(), 3), kLine);
    EXPECT_EQ(Pixel(2 * kWidth, range.bottom()), kLine);

    // Scrolling by two columns puts column 1, which owns the caption, out of sight. The caption
    // must still be drawn whole, just 2 * kWidth further left.
    grid.horizontalScrollBar()->setValue(2 * kWidth);
    EXPECT_EQ(Ink({0, 0, 4 * kWidth, 2 * kHeight}), caption.translated(-2 * kWidth, 0));
}

TEST_F(GridDrawing, ARangeOfOneCellKeepsItsCaption) {
    Caption(0, 0, "属性");
    const QRect caption = Ink(grid.GetCellRect(0, 0));
    // Without this check, two captions that were both missing would compare as equal.
    ASSERT_FALSE(caption.isEmpty());
    grid.MergeCells(0, 0, 0, 0);
    EXPECT_EQ(Ink(grid.GetCellRect(0, 0)), caption);
}

TEST_F(GridDrawing, ALowRowShowsWholeGlyphsAndMarksACutText) {
    grid.SetRowHeight(1, 15);
    Caption(1, 0, "漂_gj");
    const QRect ink = Ink(grid.GetCellRect(1, 0));
    EXPECT_GE(ink.height(), 12);
    // Nothing more appears when the same glyphs get more room.
    QFont font = grid.font();
    font.setPixelSize(12);
    grid.SetItem({.row = 1, .column = 0, .font = font});
    grid.SetRowHeight(1, kHeight);
    EXPECT_EQ(Ink(grid.GetCellRect(1, 0)), ink);

    // Wrapped, this text would pass for "1".
    Caption(1, 1, "1 234567890123");
    EXPECT_GT(Ink(grid.GetCellRect(1, 1)).width(), kWidth / 2);
}

TEST_F(GridDrawing, TheTitleTipShowsOnlyATextThatDoesNotFit) {
    // The tag is ordinary cell text. A label that took it for markup would hide it and come out
    // narrower than the width asked for below.
    const std::string text = "<b>一个放不下的分组名称";
    grid.SetItemText(1, 1, text);
    auto& tip = Find<QLabel>(grid, "gridTitleTip");
    // Puts the focus on the first cell, from where the Down key further on leads to row 1.
    ClickCell(0, 0);
    MoveMouse(grid, At(1, 0));
    EXPECT_FALSE(tip.isVisible());

    MoveMouse(grid, At(1, 1));
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.text(), ToQString(" " + text + " "));
    EXPECT_EQ(tip.pos(), grid.viewport()->mapToGlobal(QPoint(kWidth, kHeight)));
    EXPECT_GE(tip.width(), tip.fontMetrics().horizontalAdvance(tip.text()));
    // This is the first pixel of the next column. The tip is wider than its cell and covers that
    // point, yet it has to go.
    MoveMouse(grid, {2 * kWidth, kHeight});
    EXPECT_FALSE(tip.isVisible());

    MoveMouse(grid, At(1, 1));
    PressKey(grid, Qt::Key_Down);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(grid.GetFocusCell(), (GridCellId{1, 0}));

    // Over a refilled table the tip would pass for the new cell's text.
    MoveMouse(grid, At(1, 1));
    grid.SetRowCount(0);
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(GridDrawing, TheTitleTipShowsAWholeTextPastTheGridButWithinTheScreen) {
    grid.SetColumnWidth(3, 150);
    const std::string text =
        "动物分组的名称可以写得很长很长很长很长很长很长很长很长很长很长很长很长";
    grid.SetItemText(2, 3, text);
    const QRect screen = page.screen()->availableGeometry();
    auto& tip = Find<QLabel>(grid, "gridTitleTip");
    enum Edge { kNone, kRight, kBottom };
    // The page is moved so that the tip has free space, would run over the right edge, or would
    // start too low. In the last two cases the tip has to shift by just enough to fit.
    const struct {
        const char* where;
        QPoint page;
        Edge edge;
    } cases[] = {{"away from the screen's edges", screen.topLeft(), kNone},
                 {"near the screen's right edge", {screen.right() - 300, screen.top()}, kRight},
                 {"across the screen's bottom", {screen.left(), screen.bottom() - 80}, kBottom}};
    ClickCell(0, 0);
    for (const auto& place : cases) {
        SCOPED_TRACE(place.where);
        page.move(place.page);
        MoveMouse(grid, At(2, 3));
        ASSERT_TRUE(tip.isVisible());
        const QRect shown(tip.mapToGlobal(QPoint(0, 0)), tip.size());
        const QRect cell = grid.GetCellRect(2, 3);
        const QPoint corner = grid.viewport()->mapToGlobal(cell.topLeft());

        EXPECT_EQ(tip.visibleRegion().boundingRect(), tip.rect()) << "cut by the grid";
        // The frame takes its width on both sides of the text, so anything less would cut the last
        // character.
        EXPECT_EQ(shown.width(),
                  tip.fontMetrics().horizontalAdvance(tip.text()) + 2 * tip.frameWidth());
        EXPECT_GT(shown.width(), grid.viewport()->width());
        EXPECT_TRUE(screen.contains(shown));
        // QRect counts its right edge as part of itself, hence the + 1: a width of 500 on a screen
        // ending at 1919 starts at 1420.
        EXPECT_EQ(shown.left(),
                  place.edge == kRight ? screen.right() - shown.width() + 1 : corner.x());
        // The tip is as tall as its cell, so the cell's height sets the lowest place where it
        // fits.
        EXPECT_EQ(shown.top(),
                  place.edge == kBottom ? screen.bottom() - cell.height() + 1 : corner.y());
        // The tip reaches beyond the page but must not take the activation or the focus, or the
        // next keys would miss the grid.
        EXPECT_EQ(QApplication::activeWindow(), &page);
        EXPECT_EQ(QApplication::focusWidget(), &grid);

        MoveMouse(grid, At(2, 2));
        EXPECT_FALSE(tip.isVisible());
    }
    // A window of its own would outlive a page that is put away.
    MoveMouse(grid, At(2, 3));
    ASSERT_TRUE(tip.isVisible());
    page.hide();
    EXPECT_FALSE(tip.isVisible());
}
