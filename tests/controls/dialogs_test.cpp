/*
 * Checks the shared dialogs and the group frame through keys, clicks and pixels. A modal call
 * returns only once its dialog is closed, so the tests first hand dialogs.Expect the action that
 * closes it and open the dialog afterwards.
 */
#include <QLineEdit>

#include "controls/form_dialog.h"
#include "controls/group_frame.h"
#include "controls/model_dialog.h"
#include "controls/painting.h"
#include "support/ui/ui_test.h"

namespace {

using DialogTest = UiTest;

TEST_F(DialogTest, AFormStartsInItsFirstFieldAndEnterMeansOk) {
    FormDialog form("新建平台", "platform", nullptr);
    auto* name = new QLineEdit;
    form.Form().addRow("名称", name);
    // The text goes to the dialog without choosing a field, so it arrives only if the first field
    // has the focus. The line break stands for Enter.
    dialogs.Expect([](QDialog& dialog) { Type(dialog, "平台1\n"); });
    EXPECT_TRUE(form.DoModal());
    EXPECT_EQ(name->text(), "平台1");
    dialogs.Expect([](QDialog& dialog) { Click(Find(dialog, "cancelButton")); });
    EXPECT_FALSE(form.DoModal());
}

TEST_F(DialogTest, EscapeClosesAWhiteDialogButNotAPage) {
    QWidget window;
    window.resize(200, 200);
    CMyModelDialog page(&window, CMyModelDialog::Use::Page);
    page.resize(50, 50);
    Show(window);
    // A plain QDialog hides itself on Escape, which would leave a hole in the window that holds
    // the page.
    PressKey(page, Qt::Key_Escape);
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(page.pos(), QPoint(0, 0));
    EXPECT_EQ(PixelAt(window, {10, 10}), QColor(Qt::white));

    dialogs.Expect([](QDialog& dialog) { PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(CMyModelDialog(&window).exec(), QDialog::Rejected);
}

TEST_F(DialogTest, AGroupFrameDrawsWholeLinesInItsColoursUnlessDisabled) {
    QWidget window;
    CGroupFrame& frame = *NewBlueFrame(&window);
    frame.resize(100, 100);
    const QColor blue(60, 60, 200);
    // The left line covers x from 0 to 4, and 99 is the last pixel, so a line cut off at the far
    // edges would show.
    for (const QPoint at : {QPoint(0, 50), QPoint(4, 50), QPoint(99, 50), QPoint(50, 99)}) {
        EXPECT_EQ(PixelAt(frame, at), blue);
    }
    EXPECT_NE(PixelAt(frame, {5, 50}), blue);

    frame.SetFrameStyle(CGroupFrame::Style::Double);
    EXPECT_EQ(PixelAt(frame, {2, 50}), HighlightColor());
    EXPECT_EQ(PixelAt(frame, {7, 50}), blue);
    frame.setEnabled(false);
    EXPECT_EQ(PixelAt(frame, {7, 50}), ShadowColor());
}

}  // namespace
