/*
 * Follows a cell edit from the key, click or input method that opens it to the moment its text is
 * stored and the parent is told. The fixture records the changed cells in changed and the finished
 * edits in edits, while onNotify and onEdited let a test act as the parent. A cell keeps its old
 * text while the edit is open, so the tests end the edit before they look at the cell.
 */
#include <QApplication>
#include <QInputMethodEvent>

#include "grid_fixture.h"

using GridEditing = GridTest;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(GridEditing, TypingReplacesTheTextAndTellsTheParentOnce) {
    bool toldWhileEditing = false;
    onNotify = [&](const GridNotifyInfo& info) {
        // Records whether the edit was still open when the parent heard of the change, which
        // cannot be seen afterwards.
        if (info.code == GridNotifyCode::TextChanged) toldWhileEditing = grid.IsEditing();
    };
    ClickCell(1, 2);
    Type(grid, "56");
    EXPECT_EQ(Edit().geometry(), grid.GetCellRect(1, 2));
    EXPECT_EQ(grid.GetItemText(1, 2), "c1");
    PressKey(grid, Qt::Key_Return);

    EXPECT_EQ(grid.GetItemText(1, 2), "56");
    // GridCellEditInfo puts the column before the row, while GridCellId and the grid's own calls
    // take the row first.
    EXPECT_THAT(edits, ElementsAre(GridCellEditInfo{2, 1, "56"}));
    EXPECT_THAT(changed, ElementsAre(GridCellId{1, 2}));
    EXPECT_TRUE(toldWhileEditing);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_TRUE(grid.hasFocus());
}

TEST_F(GridEditing, TheFirstKeyDecidesHowTheEditOpensAndEscapeUndoesIt) {
    // A digit replaces the text, Space selects all of it, Backspace drops its last character, and
    // Return and F2 open it unchanged. The caret ends up behind the text in all five cases.
    const struct {
        Qt::Key key;
        QString text, selected;
    } cases[] = {{Qt::Key_5, "5", ""},
                 {Qt::Key_Space, "b1", "b1"},
                 {Qt::Key_Backspace, "b", ""},
                 {Qt::Key_Return, "b1", ""},
                 {Qt::Key_F2, "b1", ""}};
    ClickCell(1, 1);
    for (const auto& c : cases) {
        PressKey(grid, c.key);
        EXPECT_EQ(Edit().text(), c.text);
        EXPECT_EQ(Edit().selectedText(), c.selected);
        EXPECT_EQ(Edit().cursorPosition(), c.text.size());
        // Escape brings back the stored text, so the next key starts from b1 again.
        PressKey(grid, Qt::Key_Escape);
        EXPECT_FALSE(grid.IsEditing());
    }
    EXPECT_EQ(grid.GetItemText(1, 1), "b1");
    EXPECT_THAT(edits, IsEmpty());
}

TEST_F(GridEditing, ArrowsAndTabCarryATypedEditFromCellToCell) {
    ClickCell(1, 2);
    Type(grid, "x");
    PressKey(grid, Qt::Key_Right);
    // The first Tab leaves the last column and wraps to column 0 of the next row. The second opens
    // the cell after that with its text selected.
    Type(grid, "y\tz\t");
    EXPECT_THAT(edits, ElementsAre(GridCellEditInfo{2, 1, "x"}, GridCellEditInfo{3, 1, "y"},
                                   GridCellEditInfo{0, 2, "z"}));
    EXPECT_EQ(Edit().selectedText(), "b2");
}

TEST_F(GridEditing, AnEditOpenedByTheMouseKeepsTheArrowsForItsCaret) {
    DoubleClick(grid, At(1, 1));
    // Left puts the caret between b and 1, and Down must not leave the cell, so the dash makes
    // b-1.
    PressKey(grid, Qt::Key_Left);
    PressKey(grid, Qt::Key_Down);
    Type(grid, "-\n");
    EXPECT_EQ(grid.GetFocusCell(), (GridCellId{1, 1}));

    // A click on the cell that already has the focus opens its edit with the caret at the end.
    // Without an open edit, the plus sign would replace the text.
    ClickCell(1, 1);
    Type(grid, "+\n");
    EXPECT_EQ(grid.GetItemText(1, 1), "b-1+");
}

TEST_F(GridEditing, LeavingTheEditInAnyWayStoresIt) {
    // The table has to be taller than the grid, or the last way out would have nothing to scroll.
    Fill(40, 4);
    const std::function<void()> ways[] = {
        [&] { ClickCell(5, 0); }, [&] { Click(nextControl); }, [&] { grid.resize(380, 280); },
        [&] { grid.verticalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd); }};
    int row = 0;
    for (const auto& leave : ways) {
        edits.clear();
        // Each way gets a row of its own, so the x typed before cannot affect the next result.
        ClickCell(++row, 1);
        Type(grid, "x");
        leave();
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_THAT(edits, ElementsAre(GridCellEditInfo{1, row, "x"}));
    }
}

TEST_F(GridEditing, ChineseFromAnInputMethodArrivesWhole) {
    ClickCell(1, 1);
    // Qt asks this before it lets an input method work with a widget, so a grid that said no would
    // get no composed text.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(&grid, &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());

    QInputMethodEvent composing("dui zhao", {});
    QApplication::sendEvent(&grid, &composing);
    // Moving the focus in the middle of composing would break the composition off, so the grid has
    // to keep it.
    EXPECT_TRUE(grid.hasFocus());
    Type(grid, "对照");
    // The first committed text opens the edit, and this one must be added to it instead of
    // starting anew.
    Type(grid, "组1\n");
    EXPECT_THAT(edits, ElementsAre(GridCellEditInfo{1, 1, "对照组1"}));
}

TEST_F(GridEditing, ANumericCellTakesDigitsOnly) {
    grid.SetCellType<CGridCellNumeric>(1, 1);
    ClickCell(1, 1);
    Type(grid, "x1.八2x\n");
    EXPECT_EQ(grid.GetItemText(1, 1), "12");

    // A paste may have left other characters there.
    grid.SetItemText(1, 1, "3.5");
    // The first Backspace opens the edit with "3." and the second leaves "3". The x is dropped and
    // the 0 makes 30.
    PressKey(grid, Qt::Key_Backspace);
    PressKey(grid, Qt::Key_Backspace);
    Type(grid, "x0\n");
    EXPECT_EQ(grid.GetItemText(1, 1), "30");
}

TEST_F(GridEditing, TheEditWidensUpToTheGridsEdge) {
    ClickCell(1, 1);
    Type(grid, std::string(15, 'x'));
    EXPECT_GT(Edit().width(), Edit().fontMetrics().horizontalAdvance(Edit().text()));
    Type(grid, std::string(60, 'x'));
    EXPECT_EQ(Edit().geometry().right(), grid.viewport()->rect().right());
}

TEST_F(GridEditing, NoEditOpensWhereItIsNotAllowed) {
    // Tries a double click, a key and a Chinese character, so no way of opening an edit is left
    // out of the three refusals below.
    const auto opens = [this](int row) {
        DoubleClick(grid, At(row, 1));
        Type(grid, "x组");
        return grid.IsEditing();
    };
    grid.SetItemState(1, 1, kCellReadOnly);
    EXPECT_FALSE(opens(1));
    grid.SetEditable(false);
    EXPECT_FALSE(opens(2));
    grid.SetEditable(true);
    onNotify = [](const GridNotifyInfo& info) { info.Refuse(); };
    EXPECT_FALSE(opens(3));
}

TEST_F(GridEditing, ARefusedTextIsPutBackButStillReported) {
    onNotify = [](const GridNotifyInfo& info) {
        // Refuses just the new text. Refusing all notices, as in the test above, would keep the
        // edit from opening.
        if (info.code == GridNotifyCode::TextChanged) info.Refuse();
    };
    ClickCell(1, 1);
    Type(grid, "x\n");
    EXPECT_EQ(grid.GetItemText(1, 1), "b1");
    EXPECT_THAT(edits, ElementsAre(GridCellEditInfo{1, 1, "x"}));
}

TEST_F(GridEditing, TheParentMayShowABoxAndRestoreTheCell) {
    dialogs.otherwise = [](QDialog& box) { box.accept(); };
    onEdited = [this] {
        QDialog(&page).exec();
        // The parent's text has to win, so the grid must not store the typed x after this handler
        // has run.
        grid.SetItemText(1, 1, "old");
    };
    ClickCell(1, 1);
    Type(grid, "x\n");
    EXPECT_EQ(grid.GetItemText(1, 1), "old");
    EXPECT_EQ(page.focusWidget(), &grid);

    // The box takes the release of the press that ended the edit.
    Type(grid, "y");
    PressMouse(grid, At(3, 1));
    // No release reached the grid, so this move would look like a drag if the grid still believed
    // the button was down. The selection must stay at one cell.
    MoveMouse(grid, At(4, 2));
    EXPECT_EQ(edits.size(), 2U);
    EXPECT_EQ(grid.GetItemText(1, 1), "old");
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    Type(grid, "z");
    EXPECT_TRUE(grid.IsEditing());
}

TEST_F(GridEditing, AGridMayBeDeletedWithAnEditOpen) {
    ClickCell(1, 1);
    Type(grid, "x");
    delete &grid;
    // The grid is gone here, so the check reads the fixture's records alone. The unfinished text
    // is dropped and not reported.
    EXPECT_THAT(edits, IsEmpty());
}
