/*
 * Checks three tree controls: one that colours items by their text, one that reports right clicks
 * and protects its labels, and one that ties a page widget to each item. Looks are verified both
 * through the getters and by searching the painted row for a pure colour. Right clicks are
 * collected through a signal. For the page tree, QPointers show when a page is deleted, as they
 * turn null by themselves.
 */
#include <QLineEdit>

#include "controls/look_tree.h"
#include "controls/page_tree.h"
#include "support/ui/ui_test.h"

namespace {

using TreeTest = UiTest;

/// Whether the item's row holds a pixel of that pure colour.
bool IsDrawnIn(QTreeWidgetItem* item, QColor color) {
    QTreeWidget& tree = *item->treeWidget();
    // Lets pending layout and painting finish, or the grab could show the row's earlier state.
    Settle();
    const QImage row = tree.viewport()->grab(tree.visualItemRect(item)).toImage();
    for (int y = 0; y < row.height(); ++y) {
        for (int x = 0; x < row.width(); ++x) {
            // The match is exact, so blended pixels at the edges of the letters do not count; one
            // pixel in full colour is enough.
            if (row.pixelColor(x, y) == color) return true;
        }
    }
    return false;
}

TEST_F(TreeTest, LooksFollowTheTextExceptOnTheSelectedItem) {
    const std::string text = "■轨迹1";
    CTreeCtrlX tree;
    QTreeWidgetItem* root = tree.InsertItem("实验", nullptr);
    QTreeWidgetItem* first = tree.InsertItem(text, root);
    Show(tree);
    // The parent is still collapsed here, and bold is not applied to items that cannot be seen.
    // Expanding does not catch up by itself; the same call has to be repeated.
    tree.SetItemLook(text, LookState::Running);
    root->setExpanded(true);
    EXPECT_FALSE(tree.IsItemBold(text));
    tree.SetItemLook(text, LookState::Running);
    EXPECT_TRUE(tree.IsItemBold(text));
    EXPECT_EQ(tree.GetItemLook(text), LookState::Running);

    // Inserted after the look was set and given the same text: the look belongs to the text, so
    // both items must show it, while the root with another text must not.
    QTreeWidgetItem* second = tree.InsertItem(text, root);
    EXPECT_TRUE(IsDrawnIn(first, Qt::red));
    EXPECT_TRUE(IsDrawnIn(second, Qt::red));
    EXPECT_FALSE(IsDrawnIn(root, Qt::red));
    Click(tree, PointOf(*second));
    // The selected item is drawn without its look's colour, which is why the later colour checks
    // use `first`.
    EXPECT_FALSE(IsDrawnIn(second, Qt::red));

    tree.SetItemLook(text, LookState::Tested);
    EXPECT_TRUE(IsDrawnIn(first, Qt::green));
    EXPECT_FALSE(tree.IsItemBold(text));
    EXPECT_EQ(tree.GetItemLook(text), LookState::Tested);
    tree.SetItemLook(text, LookState::Normal);
    EXPECT_FALSE(IsDrawnIn(first, Qt::green));

    tree.SetItemLook(text, LookState::Tested);
    tree.DeleteAllItems();
    // Deleting the items must also forget the looks, or a new item with an old text would start
    // out coloured.
    EXPECT_EQ(tree.GetItemLook(text), LookState::Normal);
}

TEST_F(TreeTest, ARightClickLeavesTheCaretAndAnEditedLabelSpringsBack) {
    TreeCtrl tree;
    QTreeWidgetItem* first = tree.InsertItem("视频源", nullptr);
    QTreeWidgetItem* second = tree.InsertItem("数据分析", nullptr);
    std::vector<QTreeWidgetItem*> clicked;
    QObject::connect(&tree, &TreeCtrl::ItemRightClicked,
                     [&](QTreeWidgetItem* item) { clicked.push_back(item); });
    Show(tree);
    Click(tree, PointOf(*first));
    RightClick(tree, PointOf(*second));
    // Empty space below both items, so nothing may be added to `clicked`.
    RightClick(tree, QPoint(50, 150));
    EXPECT_EQ(clicked, std::vector{second});
    EXPECT_EQ(tree.currentItem(), first);

    tree.editItem(first);
    // Without an open editor the typing below would go to the tree and the test would prove
    // nothing.
    ASSERT_NE(tree.findChild<QLineEdit*>(), nullptr);
    Type(tree, "别名\n");
    EXPECT_EQ(first->text(0), "视频源");
}

TEST_F(TreeTest, PagesGoWithTheirItemsAndWithTheTree) {
    // The pages are children of `area`, which outlives the tree. A QPointer that turns null in
    // this test therefore shows that the tree deleted the page, not the parent.
    QWidget area;
    const QPointer<QWidget> rootPage = new QWidget(&area);
    const QPointer<QWidget> channelPage = new QWidget(&area);
    const QPointer<QWidget> rulerPage = new QWidget(&area);
    {
        CMyTreeCtrl tree;
        QTreeWidgetItem* root = tree.InsertPage("平台", nullptr, {}, rootPage);
        QTreeWidgetItem* channel = tree.InsertPage("通道1", root, {}, channelPage);
        QTreeWidgetItem* ruler = tree.InsertPage("标尺设置", channel, {}, rulerPage);
        EXPECT_EQ(tree.GetItemLevel(ruler), 2);
        EXPECT_EQ(tree.GetPage(tree.FindChildItem(root, "通道1")), channelPage);
        // The search covers direct children only, and this item is a grandchild of the root.
        EXPECT_EQ(tree.FindChildItem(root, "标尺设置"), nullptr);

        tree.DeleteItemWithPages(channel);
        EXPECT_EQ(root->childCount(), 0);
        // Deleting the channel takes the page of the ruler below it along, while the parent's page
        // stays.
        EXPECT_TRUE(rootPage && !channelPage && !rulerPage);
    }
    EXPECT_FALSE(rootPage);
}

}  // namespace
