/*
 * Checks the commands of the results page: refreshing the indicators with new thresholds, the list
 * options, exporting the grid to a workbook and copying cells. Most tests compare the grid's texts
 * with an earlier copy, with the file read back, or with the grid after a restart, which shows
 * what really reached the database. Questions without a queued answer count as accepted. Several
 * tests let a measurement end in the middle of a command, when the rows change under it.
 */
#include <set>

#include <QApplication>
#include <QClipboard>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "results_fixture.h"
#include "support/workbook/read_back.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

using Commands = ResultsTest;

const Notice kQuestion{NoticeKind::Question, "是否刷新指标?", "刷新指标"};

TEST_F(Commands, RefreshStoresTheThresholdsAndTheNewIndicators) {
    for (const char* name : {"A-动物 1-1", "A-动物 2-1", "A-动物 3-1"}) Test(name);
    const TextTable before = Rows();
    RaiseThresholds();

    // Declining must change neither the rows nor the pending thresholds.
    notices.Answer({false});
    Press("refreshButton");
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(HasPlatformChanges());

    Press("refreshButton");
    EXPECT_THAT(notices.Take(), ElementsAre(kQuestion, kQuestion));
    // The bar goes back to 0 at the end, whatever the number of tracks.
    EXPECT_THAT(frame->progress, ElementsAre(0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0));
    EXPECT_EQ(clock.NowMs(), 10 * 20 + 2 * 20);
    EXPECT_FALSE(HasPlatformChanges());
    const TextTable after = Rows();
    EXPECT_THAT(ColumnOf(after, 8), ElementsAre("100.00", "100.00", "100.00"));

    // Only a restart shows that the indicators and the thresholds they were computed with were
    // stored together.
    Restart();
    EXPECT_EQ(Rows(), after);
    EXPECT_EQ(g_pPlatform->TotalActivityThresh, 90);
}

TEST_F(Commands, RefreshWithoutTracksStoresNothing) {
    RaiseThresholds();
    Press("refreshButton");
    // Without tracks the command stops early, so even the changed thresholds are not saved.
    EXPECT_THAT(frame->progress, IsEmpty());
    EXPECT_TRUE(HasPlatformChanges());
}

TEST_F(Commands, PlatformChangesThatCannotBeStoredStayPending) {
    Test("A-动物 1-1");
    RaiseThresholds();
    // Raising the thresholds marks only the platform, so a channel change is added to check that
    // both kinds stay pending.
    g_pChangeRegister->AddFlags("通道1", CHANNEL_DIRTY_THRESHOLDS);
    store.FailWrites("PlatformSetting");
    Press("refreshButton");
    EXPECT_THAT(notices.TakeTexts(), Contains(HasSubstr("异常")));
    EXPECT_EQ(g_nPlatformDirty, PLATFORM_DIRTY_STATES);
    EXPECT_TRUE(g_pChangeRegister->HasChanges());
}

TEST_F(Commands, TracksThatCannotBeRefreshedKeepTheirStoredValuesAndAreNamed) {
    for (const char* name : {"A-动物 1-1", "A-动物 2-1", "A-动物 3-1", "A-动物 4-1"}) Test(name);
    const TextTable before = Rows();
    // Gives the first three tracks a different failure each: the update is refused, the samples
    // are missing, or the samples are cut short. The fourth stays intact.
    store.Execute(
        "CREATE TRIGGER Refuse BEFORE UPDATE ON TrackAnalyze WHEN old.TrackRecordID = 1"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "UPDATE TrackRecord SET TrackSet = NULL WHERE TrackRecordID = 2;"
        "UPDATE TrackRecord SET TrackSet = substr(TrackSet, 1, 2000) WHERE TrackRecordID = 3");
    RaiseThresholds();
    Press("refreshButton");

    EXPECT_EQ(
        notices.Take().back(),
        (Notice{NoticeKind::Warning,
                "以下3条轨迹的指标未能按当前阈值刷新并保存:\nA-动物 1-1\nA-动物 2-1\nA-动物 3-1",
                "刷新指标"}));
    const TextTable after = Rows();
    // One failure must not stop the others: the fourth track gets new values while the first three
    // go on showing the stored ones.
    for (const int row : {0, 1, 2}) EXPECT_EQ(after.at(row), before.at(row));
    EXPECT_NE(after.at(3), before.at(3));
    // What was shown after the partial refresh must equal what is in the database.
    Restart();
    EXPECT_EQ(Rows(), after);
}

TEST_F(Commands, RefreshStoresANewPlatformAndAWaitingTest) {
    // Neither this platform nor the test run on it has been stored yet. The refresh must save
    // both, without a question beyond its own.
    g_pPlatform = MakePlatform("平台2", 1);
    RunTest(AddTrack("A-动物 1-1"), 0, 12);
    Press("refreshButton");
    EXPECT_THAT(notices.Take(), ElementsAre(kQuestion));
    const TextTable shown = Rows();
    ASSERT_EQ(shown.size(), 1u);
    Restart();
    EXPECT_EQ(Rows(), shown);
}

TEST_F(Commands, WithoutAPlatformEverythingWorksAndNothingIsListed) {
    Test("A-动物 1-1");
    store.Execute("DELETE FROM PlatformSetting");
    Restart();
    ASSERT_FALSE(g_pPlatform);
    // The message and both buttons must work with no platform at all.
    SendMessage(g_pDataTab, WM_TIME_SEGMENTS_CHANGED{});
    Press("refreshButton");
    EXPECT_THAT(Rows(), IsEmpty());
    dialogs.Expect([](QDialog& dialog) { Click(Find(dialog, "okButton")); });
    Press("listOptionsButton");
    EXPECT_THAT(Rows(), IsEmpty());
    // The fixed columns; animal fields come on top of these.
    EXPECT_EQ(Grid().GetColumnCount(), 16);
}

TEST_F(Commands, RefreshAndListOptionsAreRefusedDuringATest) {
    Test("A-动物 1-1");
    const TextTable before = Rows();
    RaiseThresholds();
    g_bTestRunning = true;
    Press("refreshButton");
    Press("listOptionsButton");
    // Both buttons give the same refusal, the list options included.
    const Notice refusal{NoticeKind::Warning, "正在采集分析数据,此时不能刷新指标", "刷新指标"};
    EXPECT_THAT(notices.Take(), ElementsAre(refusal, refusal));
    EXPECT_EQ(Rows(), before);
}

TEST_F(Commands, ExportWritesTheGridCellForCell) {
    const std::filesystem::path path = store.folder / "结果.xls";
    // A very long text checks that cells are not cut on the way through the file.
    g_pExperiment->SetName(std::string(300, 'x') + "实验");
    Test("A-动物 1-1");
    Test("A-动物 2-1", 1, 1);
    AddSegment("前段", 0, 6);
    // A segment that starts and ends at 6 has no duration but still gets its row.
    AddSegment("空段", 6, 6);

    // The cancelled chooser exports nothing and shows no notice, so only the second attempt's
    // notice is found below.
    choosers.AnswerFile(std::nullopt);
    Press("exportButton");
    EXPECT_EQ(choosers.LastFileRequest(),
              (FileRequest{FileRequest::Purpose::Save, "请选择导出表格文件路径",
                           "excel file(*.xls)", "xls", g_strUserDir}));
    choosers.AnswerFile(path);
    Press("exportButton");
    EXPECT_THAT(notices.Take(),
                ElementsAre(Notice{NoticeKind::Information, "表格导出成功", "导出指标"}));
    EXPECT_EQ(ReadTextTable(path), TextsOf(Grid()));
    // Two tracks with two segments each.
    EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(Commands, AFailedExportIsReportedWithItsPath) {
    // The folder does not exist, so the file cannot be created.
    const std::filesystem::path path = store.folder / "missing" / "结果.xls";
    Test("A-动物 1-1");
    choosers.AnswerFile(path);
    Press("exportButton");
    const std::vector<Notice> shown = notices.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, NoticeKind::Warning);
    EXPECT_THAT(shown[0].text, HasSubstr(path.string()));
}

TEST_F(Commands, AnExportBeyondTheWorkbooksLimitsNamesTheLimitAndWritesNothing) {
    const std::filesystem::path earlier = store.folder / "结果.xls";
    ASSERT_TRUE(WriteWholeFile(earlier, "old"));
    // Comparing the whole folder also reveals temporary files left behind by a refused export.
    const auto entries = [this] {
        std::set<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::directory_iterator(store.folder.Path())) {
            names.insert(entry.path());
        }
        return names;
    };
    const std::set<std::filesystem::path> before = entries();
    const auto exportTo = [&](const std::filesystem::path& path) {
        choosers.AnswerFile(path);
        Press("exportButton");
        return notices.Take();
    };
    const auto refusal = [](const std::string& passed) {
        return ElementsAre(Notice{
            NoticeKind::Warning,
            "表格导出失败,超出了.xls文件的限制:\n" + passed + "\n未写入任何文件。", "导出指标"});
    };

    std::string name;
    // One character more than a cell can hold. Each takes three bytes in UTF-8, so the number in
    // the notice shows that characters are counted, not bytes.
    for (int i = 0; i < 65536; ++i) name += "名";
    g_pExperiment->SetName(name);
    Test("A-动物 1-1");
    // Rows and columns are counted from 1 and include the two heading rows, so row 3 is the first
    // track.
    const std::string tooLong = "第3行第2列的文字有65536个字符,而.xls文件每格最多65535个字符。";
    EXPECT_THAT(exportTo(earlier), refusal(tooLong));
    EXPECT_THAT(exportTo(store.folder / "新.xls"), refusal(tooLong));

    // The columns are counted before any text.
    for (int i = 0; i < 241; ++i) {
        g_pPlatform->AddAnimalField({Format("属性%d", i), CAnimalField::kText, "", ""});
    }
    SendMessage(g_pDataTab, WM_PLATFORM_CHANGED{});
    // The 16 fixed columns and 241 animal fields make 257, one too many. The overlong name is
    // still there, but the columns are reported first.
    ASSERT_EQ(Grid().GetColumnCount(), 257);
    EXPECT_THAT(exportTo(earlier), refusal("表格有257列,而.xls文件最多256列。"));

    // The refusals must leave the existing file as it was and create no new one.
    EXPECT_EQ(ReadWholeFile(earlier), "old");
    EXPECT_EQ(entries(), before);
}

TEST_F(Commands, AnExportWithoutAPlatformLeavesAnEarlierFileAlone) {
    const std::filesystem::path path = store.folder / "结果.xls";
    choosers.AnswerFile(path);
    Press("exportButton");
    // With a platform but no tracks, the headings alone are exported.
    const TextTable headers = TextsOf(Grid());
    ASSERT_EQ(ReadTextTable(path), headers);
    notices.Take();

    // Without a platform the export is refused even though a path was chosen, and the file from
    // before keeps its headings.
    g_pPlatform.reset();
    SendMessage(g_pDataTab, WM_PLATFORM_CHANGED{});
    choosers.AnswerFile(path);
    Press("exportButton");
    EXPECT_THAT(notices.Take(),
                ElementsAre(Notice{NoticeKind::Warning, "没有可导出的数据", "导出指标"}));
    EXPECT_EQ(ReadTextTable(path), headers);
}

TEST_F(Commands, ATestThatEndsUnderTheFileDialogIsExportedToo) {
    const std::filesystem::path path = store.folder / "结果.xls";
    Test("A-动物 2-1");
    // Takes out the scripted chooser so that the real dialog opens and a test can end while it
    // waits. The scripted one must be put back afterwards.
    Chooser* const scripted = InstallChooser(nullptr);
    dialogs.Expect([&](QDialog& dialog) {
        Test("A-动物 1-1", 1, 1);
        Type(Find(dialog, "fileNameEdit"), path.string());
        dialog.accept();
    });
    Press("exportButton");
    InstallChooser(scripted);
    // The later track sorts before the earlier one, so the export has to use the rows as they are
    // after the dialog closes.
    EXPECT_THAT(ColumnOf(Rows(), 3), ElementsAre("A-动物 1-1", "A-动物 2-1"));
    EXPECT_EQ(ReadTextTable(path), TextsOf(Grid()));
}

TEST_F(Commands, ATestMayEndWhileCellsAreSelectedOrDragged) {
    Test("A-动物 2-1");
    AddSegment("前段", 0, 6);
    const auto at = [this](int row, int column) {
        return Grid().GetCellRect(row, column).center();
    };
    PressMouse(Grid(), at(2, 2));
    MoveMouse(Grid(), at(2, 3), Qt::LeftButton);
    // The new track sorts first and pushes the row under the mouse down in the middle of a
    // selection.
    Test("A-动物 1-1");
    Advance(100);
    ReleaseMouse(Grid(), at(2, 3));
    // The selected cells would now be another animal's.
    EXPECT_EQ(Grid().GetSelectedCount(), 0);

    Drag(Grid(), at(2, 3), at(3, 4));
    PressKey(Grid(), Qt::Key_C, Qt::ControlModifier);
    // A fresh selection works again. Cells are separated by tabs and rows by line breaks.
    EXPECT_EQ(QApplication::clipboard()->text(), "A-动物 1-1\t通道1\nA-动物 2-1\t通道1");

    // Ends a test inside the grid's own notification, so the rows change just as the drag begins.
    OnMessage<GridNotifyInfo>(Grid().parentWidget(), [this](const GridNotifyInfo& info) {
        if (info.code == GridNotifyCode::BeginDrag) Test("A-动物 3-1");
    });
    Drag(Grid(), at(2, 3), at(8, 5));
    EXPECT_THAT(ColumnOf(Rows(), 3), ElementsAre("A-动物 1-1", "A-动物 2-1", "A-动物 3-1"));
    // The drag must not go on to select cells by positions from before the change.
    EXPECT_EQ(Grid().GetSelectedCount(), 0);
}

}  // namespace
