/*
 * Checks three layers of tabs: the main frame's painted strip, the global page tabs behind it, and
 * the sheet with a tab bar used inside pages. Clicks on the strip go through the frame, which
 * records the reported index and shows the matching page. The page tabs are globals that outlive
 * any one frame, so their tests create and destroy frames around them. The sheet is tested for its
 * page limit, its separate scroll positions and its indifference to the wheel.
 */
#include <QScrollBar>
#include <QTabBar>

#include "controls/scroll_dialog.h"
#include "controls/tab_sheet.h"
#include "support/pages/test_frame.h"
#include "support/ui/ui_test.h"

namespace {

using TabsTest = UiTest;

TEST_F(TabsTest, EveryClickOnTheStripIsReportedAndOnlyATabSwitches) {
    TestFrame frame;
    QWidget& strip = Find(frame, "tabWindow");
    EXPECT_EQ(PixelAt(strip, {600, 10}), QColor(231, 106, 45));
    const struct {
        QPoint at;
        int reported;
        // The points lie on the edges: x 120 is the first tab's last pixel, 121 the second's
        // first, 480 the fourth's last, and y 22 the last row that counts. Outside the tabs -1 is
        // reported and the page stays. A click on the tab already shown is reported again.
        PageIndex shown;
    } clicks[] = {{{121, 2}, 1, kPlatformPage}, {{120, 10}, 0, kDesignPage},
                  {{0, 22}, 0, kDesignPage},    {{480, 10}, 3, kDataPage},
                  {{481, 10}, -1, kDataPage},   {{130, 23}, -1, kDataPage}};
    for (const auto& click : clicks) {
        Click(strip, click.at);
        // Empties the record while reading it, so each click is compared alone.
        EXPECT_EQ(std::exchange(frame.clickedTabs, {}), std::vector{click.reported});
        for (const PageIndex page : {kDesignPage, kPlatformPage, kAcquisitionPage, kDataPage}) {
            EXPECT_EQ(frame.PageAt<QWidget>(page).isVisible(), page == click.shown);
        }
    }
    Click(frame.PageAt<QWidget>(kDataPage));
    EXPECT_TRUE(frame.clickedTabs.empty()) << "a click on a page is no page change";

    frame.resize(800, 600);
    Settle();
    // The platform page is hidden at this point, so hidden pages must follow the resize too. The
    // page leaves one pixel free at the left, right and bottom: 1 + 798 = 799 and 24 + 575 = 599.
    EXPECT_EQ(frame.PageAt<QWidget>(kPlatformPage).geometry(), QRect(1, 24, 798, 575));
}

TEST_F(TabsTest, PagesAreInertUntilEnabledAndUnreachableOnceTheirFrameIsGone) {
    // The second run shows that the globals can be set up anew after their first frame is gone.
    for (int run = 0; run < 2; ++run) {
        {
            QMainWindow frame;
            ASSERT_TRUE(CreatePageTabs(frame, {}));
            Show(frame);
            EXPECT_TRUE(g_pDesignTab->GetSafeWnd()->isVisible());
            EXPECT_FALSE(g_pDesignTab->GetSafeWnd()->isEnabled());
            // With the pages in place, no further tab is taken.
            EXPECT_EQ(g_TabFramework.Add(TFrameworkTab(3)), nullptr);

            QWidget& data = *g_pDataTab->GetSafeWnd();
            g_TabFramework.SetActiveTab(g_pDataTab);
            EXPECT_TRUE(data.isVisible());
            EXPECT_FALSE(data.isEnabled());
            g_TabFramework.SetActiveTab(g_pDesignTab);
            // Called while the data page is hidden: enabling must reach pages that are not the
            // active one.
            EnablePageTabs(true);
            g_TabFramework.SetActiveTab(g_pDataTab);
            EXPECT_TRUE(data.isEnabled());
        }
        // The frame has just been destroyed. The tab object remains valid but must no longer hand
        // out the dead window.
        EXPECT_EQ(g_pDataTab->GetSafeWnd(), nullptr);
    }
    TestFrame frame;
    SendMessage(g_pDataTab, WM_TRACKS_CHANGED{});
    DestroyPageTabs();
    // Must reach nobody after the tabs are destroyed, so the list below holds the first message
    // alone.
    SendMessage(g_pDataTab, WM_TRACKS_CHANGED{});
    EXPECT_EQ(frame.TakeMessages(kDataPage), std::vector<std::string>{"WM_TRACKS_CHANGED"});
}

TEST_F(TabsTest, ASheetHoldsSixteenPagesThatScrollEachOnItsOwn) {
    CTabSheet sheet;
    sheet.resize(400, 200);
    std::vector<CScrollDialog*> pages;
    for (int i = 0; i < 16; ++i) {
        pages.push_back(new CScrollDialog);
        pages[i]->Content().setMinimumHeight(1000);
        ASSERT_TRUE(sheet.AddPage("页", pages[i]));
    }
    CScrollDialog tooMany;
    // Sixteen pages is the limit; the seventeenth is refused.
    EXPECT_FALSE(sheet.AddPage("页", &tooMany));
    Show(sheet);

    pages[0]->verticalScrollBar()->setValue(300);
    Click(*sheet.tabBar(), sheet.tabBar()->tabRect(1).center());
    pages[1]->verticalScrollBar()->setValue(10);
    EXPECT_EQ(pages[1]->Content().y(), -10);
    // SetCurSel returns the index shown before, or -1 for one that does not exist, which leaves
    // page 1 in front.
    EXPECT_EQ(sheet.SetCurSel(16), -1);
    EXPECT_EQ(sheet.SetCurSel(0), 1);
    // The content moves up by the scroll value, so -300 shows that page 0 kept its own position
    // while page 1 was scrolled.
    EXPECT_EQ(pages[0]->Content().y(), -300);
    pages[0]->ScrollToTop();
    EXPECT_EQ(pages[0]->Content().y(), 0);
}

TEST_F(TabsTest, AWheelOverTheSheetsTabsLeavesThePage) {
    CTabSheet sheet;
    std::vector<QWidget*> pages;
    for (const char* title : {"甲", "乙", "丙"}) {
        pages.push_back(new QWidget);
        sheet.AddPage(title, pages.back());
    }
    sheet.resize(400, 200);
    Show(sheet);
    QTabBar& tabs = *sheet.tabBar();
    // The middle tab has a neighbour on both sides, so a wheel step in either direction would show
    // up as a change.
    Click(tabs, tabs.tabRect(1).center());
    ASSERT_EQ(sheet.currentIndex(), 1);

    for (const int notches : {-1, 1, -3}) {
        for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
            TurnWheel(tabs, tabs.tabRect(1).center(), notches, orientation);
            EXPECT_EQ(sheet.currentIndex(), 1) << notches << " notches";
            EXPECT_TRUE(pages[1]->isVisible());
        }
    }
    EXPECT_EQ(sheet.SetCurSel(2), 1);
    EXPECT_TRUE(pages[2]->isVisible());
}

}  // namespace
