/*
 * Clicks through the list options dialog of one tree and checks which tracks it then reports. Each
 * case opens a new dialog, where everything starts ticked, plays its clicks and accepts.
 */
#include "results/list_option_dialog.h"

#include <gmock/gmock.h>

#include "check_boxes.h"
#include "support/ui/ui_test.h"

namespace {

using ListOptionDialog = UiTest;

TEST_F(ListOptionDialog, ATickPassesDownAndOnlyTickedTracksCount) {
    TreeCtrl source;
    QTreeWidgetItem* group = source.InsertItem("组", source.InsertItem("实验", nullptr));
    QTreeWidgetItem* first = source.InsertItem("甲", group);
    source.InsertItem("甲1", first);
    source.InsertItem("甲2", first);
    source.InsertItem("乙1", source.InsertItem("乙", group));

    // Ticks do not pass up. In the last case 组 clears everything below it, 甲2 is ticked alone, and
    // 实验, still ticked itself, is unticked by its click and takes 甲2 with it.
    const struct {
        std::vector<const char*> clicks;
        std::vector<std::string> tracks;
    } cases[] = {
        {{}, {"甲1", "甲2", "乙1"}},       {{"甲"}, {"乙1"}},
        {{"甲1", "甲2", "乙1"}, {}},       {{"实验", "甲2"}, {"甲2"}},
        {{"实验", "甲2", "组", "组"}, {}}, {{"甲", "实验", "乙1", "实验"}, {"甲1", "甲2", "乙1"}},
        {{"组", "甲2", "实验"}, {}},
    };
    for (const auto& [clicks, tracks] : cases) {
        CListOptionDlg options(&source, nullptr);
        // Queued first, since DoModal opens the dialog.
        dialogs.Expect([&clicks = clicks](QDialog& dialog) {
            for (const char* text : clicks) {
                ClickCheckBox(Find<QTreeWidget>(dialog, "listOptionTree"), text);
            }
            Click(Find(dialog, "okButton"));
        });
        ASSERT_TRUE(options.DoModal());
        EXPECT_EQ(options.GetCheckedTracks(), tracks) << testing::PrintToString(clicks);
    }
}

}  // namespace
