/*
 * Drives the grid through key presses, mouse drags and hand-built drag events, then checks the
 * cell texts, the system clipboard and the notifications that reached the page. A paste or drop
 * starts at one cell and spreads right and down from there. The fixture adds clipboard and drag
 * helpers to GridTest, whose `changed` list shows which cells reported a new text, and in what
 * order. The clipboard belongs to the application and outlives a test, so each test here that
 * reads it first puts its own text there.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QMimeData>

#include "grid_fixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

class GridExchange : public GridTest {
public:
    // Pasting, cutting and dropping must write to cells without the in-place editor. The check
    // sits in the destructor so that it covers each test of the fixture; `edits` belongs to the
    // base class and is still alive here.
    ~GridExchange() override { EXPECT_THAT(edits, IsEmpty()); }

    void Command(Qt::Key key) { PressKey(grid, key, Qt::ControlModifier); }

    void Paste(const QString& text) {
        clipboard.setText(text);
        Command(Qt::Key_V);
    }

    /// What the grid answers to one event of a drag that carries `dragged`.
    template <class Event>
    Qt::DropAction SendDrag(int row, int column, Qt::KeyboardModifiers modifiers = {}) {
        // Enter, move and drop events take the same arguments, so one template serves all three.
        // The modifiers decide between the two offered actions: Ctrl asks for a copy.
        Event event(At(row, column), Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton,
                    modifiers);
        QApplication::sendEvent(grid.viewport(), &event);
        // An event that was not accepted can still carry a drop action, so acceptance has to be
        // checked first.
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }

    QClipboard& clipboard = *QApplication::clipboard();
    QMimeData dragged;
};

TEST_F(GridExchange, CopiesTheSelectedShownCellsAndTheTextOutlivesTheGrid) {
    // A menu's shortcut must not take the key from the grid.
    QAction menuCopy;
    menuCopy.setShortcut(QKeySequence::Copy);
    page.addAction(&menuCopy);

    grid.SetItemText(1, 0, "对照组");
    Drag(grid, At(1, 0), At(2, 2));
    grid.SetColumnWidth(1, 0);
    // The selection is now a block in rows 1 and 2 plus d3 alone. The copy spans the bounding
    // range, rows 1 to 3, where unselected cells become empty fields, while column 1, hidden by
    // its zero width, gets no field at all.
    ClickCell(3, 3, Qt::ControlModifier);
    Command(Qt::Key_C);
    // The clipboard must hold the text itself and not ask the grid for it later. Deleting the grid
    // also removes it from the page, so the page does not delete it again.
    delete &grid;
    EXPECT_EQ(clipboard.text(), "对照组\tc1\t\na2\tc2\t\n\t\td3");
}

TEST_F(GridExchange, PasteSplitsTrimsAndStaysInsideTheTable) {
    const struct {
        QString text;
        std::string cells;
        GridCellRange selected;
    } cases[] = {{"p,q\nr", "p q|r d4|c5 d5", {3, 2, 4, 3}},
                 {"  甲 \t\r\n乙\r\n", "甲 -|乙 d4|c5 d5", {3, 2, 4, 3}},
                 {"1,2,3\n4\n5\n6", "1 2|4 d4|5 d5", {3, 2, 5, 3}}};
    ClickCell(3, 2);
    for (const auto& c : cases) {
        // Restores the texts only. The focus from the single click above stays at (3, 2), so each
        // case pastes at the same place.
        Fill(6, 4);
        Paste(c.text);
        EXPECT_EQ(Texts({3, 2, 5, 3}), c.cells);
        EXPECT_EQ(grid.GetSelectedCellRange(), c.selected);
    }
}

TEST_F(GridExchange, PastePassesOverHiddenAndReadOnlyCells) {
    grid.SetColumnWidth(1, 0);
    grid.SetItemState(1, 2, kCellReadOnly);
    ClickCell(1, 0);
    // The hidden b1 uses up no field, but the read-only c1 does: p goes to a1, q is lost on c1 and
    // r reaches d1.
    Paste("p,q,r");
    EXPECT_EQ(Texts({1, 0, 1, 3}), "p b1 c1 r");
    EXPECT_THAT(changed, ElementsAre(GridCellId{1, 0}, GridCellId{1, 3}));

    grid.ResetSelectedRange();
    ClickCell(1, 2);
    // When the first cell is read-only the whole paste is void: "t" does not reach d1 either.
    Paste("s,t");
    EXPECT_EQ(Texts({1, 2, 1, 3}), "c1 r");
}

TEST_F(GridExchange, CutAndDeleteClearOnlyAnEditableGrid) {
    grid.SetEditable(false);
    Drag(grid, At(1, 0), At(2, 1));
    Paste("x");
    Command(Qt::Key_X);
    PressKey(grid, Qt::Key_Delete);
    EXPECT_THAT(changed, IsEmpty());
    // Still the pasted "x": a refused cut must not copy either.
    EXPECT_EQ(clipboard.text(), "x");

    grid.SetEditable(true);
    Command(Qt::Key_X);
    EXPECT_EQ(clipboard.text(), "a1\tb1\na2\tb2");
    ClickCell(1, 2);
    PressKey(grid, Qt::Key_Delete);
    EXPECT_EQ(Texts({1, 0, 2, 2}), "- - -|- - c2");
    // Four cells from the cut and one from the delete.
    EXPECT_EQ(changed.size(), 5U);
}

TEST_F(GridExchange, TheParentMayShowABoxAndRefuseOrRestoreEachCell) {
    // Answers each box that the handler below opens. Replacing the clipboard there proves that the
    // paste works from text it read beforehand.
    dialogs.otherwise = [this](QDialog& box) {
        clipboard.setText("other");
        box.accept();
    };
    onNotify = [this](const GridNotifyInfo& info) {
        if (info.code != GridNotifyCode::TextChanged) return;
        EXPECT_FALSE(grid.IsEditing());
        QDialog(&page).exec();
        // Dropping the selection in the middle of the work must not stop the remaining cells, so
        // paste and delete both need their own list of cells.
        grid.ResetSelectedRange();
        if (info.column == 0) info.Refuse();
        if (info.column == 1) grid.SetItemText(info.row, info.column, "kept");
    };
    ClickCell(1, 0);
    Paste("p,q,r");
    EXPECT_EQ(Texts({1, 0, 1, 2}), "a1 kept r");
    grid.SetFocusCell(1, 0);
    // The paste left its three cells selected, so this delete visits all of them: a1 is refused,
    // b1 is set back to "kept" and c1 is cleared.
    PressKey(grid, Qt::Key_Delete);
    EXPECT_EQ(Texts({1, 0, 1, 2}), "a1 kept -");
}

TEST_F(GridExchange, ADropLandsOnEditableCellsOnly) {
    dragged.setText("p\tq");
    grid.SetItemState(0, 0, kCellReadOnly);
    ClickCell(5, 0);
    SendDrag<QDragEnterEvent>(0, 0);
    EXPECT_EQ(SendDrag<QDragMoveEvent>(1, 1), Qt::MoveAction);
    EXPECT_EQ(SendDrag<QDragMoveEvent>(0, 0), Qt::IgnoreAction);
    EXPECT_EQ(SendDrag<QDragMoveEvent>(2, 1, Qt::ControlModifier), Qt::CopyAction);
    // The highlight follows the pointer, so the cell it left must lose it.
    EXPECT_FALSE(grid.GetCell(1, 1)->IsDropHighlighted());
    EXPECT_TRUE(grid.GetCell(2, 1)->IsDropHighlighted());

    // The drop starts at the cell under the pointer, not at the focus in (5, 0).
    EXPECT_EQ(SendDrag<QDropEvent>(2, 1), Qt::MoveAction);
    EXPECT_EQ(Texts({2, 1, 2, 2}), "p q");
    EXPECT_THAT(changed, ElementsAre(GridCellId{2, 1}, GridCellId{2, 2}));
    EXPECT_FALSE(grid.GetCell(2, 1)->IsDropHighlighted());
    EXPECT_EQ(grid.GetSelectedCount(), 0);

    grid.SetEditable(false);
    EXPECT_EQ(SendDrag<QDragEnterEvent>(3, 1), Qt::IgnoreAction);
}

TEST_F(GridExchange, ADragThatNobodyTakesKeepsTheCells) {
    Drag(grid, At(1, 0), At(2, 1));
    // Pressing inside the existing selection starts a drag of its four cells instead of a new
    // selection. As no target takes them, the source must not be cleared as after a move.
    Drag(grid, At(1, 0), At(4, 3));
    EXPECT_THAT(codes, testing::Contains(GridNotifyCode::BeginDrag));
    EXPECT_EQ(grid.GetSelectedCount(), 4);
    EXPECT_THAT(changed, IsEmpty());
}
