/*
 * Runs tests against the results page and compares the grid's cells with fixed values or the
 * stored indicators. The fixture's helpers change the store or the global platform and announce
 * it, and Rows() then reads what lies under the two heading rows. Column numbers shift with the
 * set-up: attributes start at column 7, segment columns follow them, and the nine state cells come
 * last.
 */
#include "analysis/test_sessions.h"
#include "results_fixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Listing = ResultsTest;

Texts Head(const Texts& row, int count) {
    return {row.begin(), row.begin() + count};
}

TEST_F(Listing, HeadersFollowThePlatformsFieldsAndSegments) {
    Test("A-动物 1-1");
    // One number, six columns of general data and nine of states. Two attributes and three segment
    // columns later make it 21.
    EXPECT_EQ(Grid().GetColumnCount(), 16);

    g_pPlatform->AddAnimalField({"体重", CAnimalField::kNumeric, "g", ""});
    g_pPlatform->AddAnimalField({"性别", CAnimalField::kText, "", ""});
    g_pPlatform->AddTimeSegment("前段", 0, 6);
    SendMessage(g_pDataTab, WM_PLATFORM_CHANGED{});

    EXPECT_THAT(
        TextsOf(Grid()),
        ElementsAre(
            Texts{"序号", "实验信息", "", "", "",         "", "", "动物属性", "", "时间分段", "",
                  "",     "漂浮状态", "", "", "游泳状态", "", "", "挣扎状态", "", ""},
            Texts{"",          "实验名称",  "动物名称",  "实验轨迹", "通道名称",    "实验日期时间",
                  "总时长(s)", "体重(g)",   "性别",      "分段名",   "开始时间(s)", "终止时间(s)",
                  "时长(s)",   "时间比(%)", "潜伏期(s)", "时长(s)",  "时间比(%)",   "潜伏期(s)",
                  "时长(s)",   "时间比(%)", "潜伏期(s)"}));
    std::vector<int> owners;
    for (int column = 0; column < 21; ++column) {
        // The owner is the leftmost cell of a merged heading: columns 1 to 6 all belong to 实验信息 in
        // column 1.
        owners.push_back(Grid().GetMergeOwner(0, column).column);
    }
    EXPECT_THAT(owners, ElementsAre(0, 1, 1, 1, 1, 1, 1, 7, 7, 9, 9, 9, 12, 12, 12, 15, 15, 15, 18,
                                    18, 18));
    EXPECT_EQ(Grid().GetMergeOwner(1, 0), (GridCellId{0, 0}));
    EXPECT_EQ(Grid().GetRowCount(), Grid().height() / 16);
    EXPECT_FALSE(Grid().IsCellEditable(2, 1));
}

TEST_F(Listing, TestedTracksStandInOrderWithEveryValueUnderItsHeading) {
    // Neither change is announced, as with a newly made platform.
    g_pPlatform->AddAnimalField({"体重", CAnimalField::kNumeric, "g", ""});
    g_pPlatform->AddAnimalField({"性别", CAnimalField::kText, "", ""});
    g_pPlatform->AddTimeSegment("前段", 0, 6);
    // Values go to the fields by position: the third has no field and is dropped, and the second
    // one missing for animal 10 shows as blank.
    g_pAnimalGroups->RebuildAllAnimals({"20", "雄", "多余"});
    g_pAnimalGroups->FindAnimal("A-动物 10")->SetFieldValues({"25"});
    AddTrack("A-动物 1-1");
    // Tested as 10, 2, 99 but listed as 2, 10, 99, by number and not by text. Animal 99 lies
    // outside the group's twelve and has no attributes; track 1-1 is untested and gets no row.
    Test("A-动物 10-1", 0, 0);
    Test("A-动物 2-1", 1, 1);
    Test("A-动物 99-1", 0, 2);

    const TextTable rows = Rows();
    ASSERT_THAT(ColumnOf(rows, 3), ElementsAre("A-动物 2-1", "A-动物 10-1", "A-动物 99-1"));
    EXPECT_THAT(Head(rows[0], 12),
                ElementsAre("1", "实验1", "A-动物 2", "A-动物 2-1", "通道2", "2014-07-10 09:05:03",
                            "12.00", "20", "雄", "", "", ""));
    EXPECT_EQ(Grid().GetItemText(1, 7), "体重(g)");
    EXPECT_THAT(ColumnOf(rows, 7), ElementsAre("20", "25", ""));
    EXPECT_THAT(ColumnOf(rows, 8), ElementsAre("雄", "", ""));
    for (const Texts& row : rows) EXPECT_EQ(StatesOf(row), StoredStates(store, row[3]));
    EXPECT_NE(StatesOf(rows[0]), StatesOf(rows[1]));
}

TEST_F(Listing, AnAttributeCorrectedOnAnotherPageIsShownWithoutARefresh) {
    g_pPlatform->AddAnimalField({"体重", CAnimalField::kNumeric, "g", ""});
    g_pAnimalGroups->RebuildAllAnimals({"20"});
    Test("A-动物 1-1");
    Test("A-动物 2-1");
    g_TabFramework.SetActiveTab(g_pAcquisitionTab);
    g_pAnimalGroups->FindAnimal("A-动物 2")->SetFieldValues({"25"});
    // Coming back to the tab must be enough; the test sends no message for the new value.
    g_TabFramework.SetActiveTab(g_pDataTab);
    EXPECT_THAT(ColumnOf(Rows(), 7), ElementsAre("20", "25"));
}

TEST_F(Listing, SegmentsGiveARowEachUntilTheLastIsDeleted) {
    AddSegment("漂浮段", 0, 2);
    EXPECT_THAT(frame->progress, IsEmpty());
    const CTrackRecord& record = Test("A-动物 1-1", 0, 0);
    Test("A-动物 2-1", 0, 2);
    AddTrack("A-动物 3-1");
    AddSegment("空段", 5, 5);

    // One pass in steps of ten, back to 0 at its end. The first segment caused no progress, as
    // there was no track yet.
    EXPECT_THAT(frame->progress, ElementsAre(0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0));
    EXPECT_EQ(clock.NowMs(), 500);
    EXPECT_EQ(Grid().GetUsedRowCount(), 8);
    EXPECT_TRUE(record.IsEmpty());
    const TextTable rows = Rows();
    ASSERT_THAT(ColumnOf(rows, 0), ElementsAre("1", "2", "3", "4"));
    // Cell 6 holds the segment's two seconds, not the track's twelve. Then come name, start, end,
    // and the floating time with its share: 2.00 of 2.00 is 100.00.
    EXPECT_THAT(Texts(rows[0].begin() + 6, rows[0].begin() + 12),
                ElementsAre("2.00", "漂浮段", "0", "2", "2.00", "100.00"));
    // The second animal starts by struggling, and an empty segment has no shares.
    EXPECT_THAT(ColumnOf(rows, 11), ElementsAre("100.00", "", "0.00", ""));
    // The states take columns 10 to 18, so 11 is the share of floating and 17 that of struggling.
    EXPECT_THAT(ColumnOf(rows, 17), ElementsAre("0.00", "", "100.00", ""));

    g_pPlatform->RemoveTimeSegment("漂浮段");
    g_pPlatform->RemoveTimeSegment("空段");
    SendMessage(g_pDataTab, WM_TIME_SEGMENTS_CHANGED{});
    EXPECT_EQ(Grid().GetColumnCount(), 16);
    EXPECT_THAT(ColumnOf(Rows(), 6), ElementsAre("12.00", "12.00"));
}

TEST_F(Listing, SegmentsOfATrackWithoutSamplesOrChannelHaveNoValues) {
    for (const char* name : {"A-动物 1-1", "A-动物 2-1", "A-动物 3-1"}) Test(name);
    Test("A-动物 4-1", 1);
    // Track 2 loses its samples, track 3 is cut short, and track 4 loses its channel below. Each
    // keeps its segment row, with blank states.
    store.Execute(
        "UPDATE TrackRecord SET TrackSet = NULL WHERE TrackName = 'A-动物 2-1';"
        "UPDATE TrackRecord SET TrackSet = substr(TrackSet, 1, 2000)"
        " WHERE TrackName = 'A-动物 3-1'");
    g_pPlatform->DeleteChannel("通道2");
    AddSegment("全程", 0, 12);

    const TextTable rows = Rows();
    ASSERT_THAT(ColumnOf(rows, 7), ElementsAre("全程", "全程", "全程", "全程"));
    EXPECT_NE(StatesOf(rows[0]), kNoStates);
    for (const int row : {1, 2, 3}) EXPECT_EQ(StatesOf(rows[row]), kNoStates) << row;
}

TEST_F(Listing, SegmentsDisturbNeitherARunningNorAnUnstoredTest) {
    Test("A-动物 1-1", 0);
    Test("A-动物 2-1", 1);
    CTrackRecord& unstored = AddTrack("A-动物 3-1");
    RunTest(unstored, 1, 8, 1);
    const TrackArrays before = *unstored.GetArrays();
    CTrackRecord& running = AddTrack("A-动物 4-1");
    ASSERT_TRUE(running.BeginTest("通道1"));
    running.AppendSample({.t = 1, .x = 77});

    AddSegment("全程", 0, 8);

    EXPECT_THAT(running.GetArrays()->samples.GetData(), ElementsAre(FrameSample{.t = 1, .x = 77}));
    EXPECT_TRUE(
        std::ranges::equal(unstored.GetArrays()->samples.GetData(), before.samples.GetData()));
    EXPECT_TRUE(std::ranges::equal(unstored.GetArrays()->runs.GetData(), before.runs.GetData()));
    const TextTable rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // Track 1 was tested on 通道1, which the running test occupies, and gets no segment values. The
    // unstored track, tested on 通道2, does. The running one has no row.
    EXPECT_EQ(StatesOf(rows[0]), kNoStates);
    EXPECT_NE(StatesOf(rows[2]), kNoStates);
}

TEST_F(Listing, LostIndicatorsAreNotShownAsMeasuredAndARefreshBringsThemBack) {
    Test("A-动物 1-1");
    const TextTable measured = Rows();
    // Only the indicators go. The samples stay, so the segment below can still be worked out.
    store.Execute("DELETE FROM TrackAnalyze");
    Restart();
    EXPECT_EQ(StatesOf(Rows().at(0)), kNoStates);

    AddSegment("漂浮段", 0, 2);
    EXPECT_THAT(StatesOf(Rows().at(0)),
                ElementsAre("2.00", "100.00", "0.04", "0.00", "0.00", "", "0.00", "0.00", ""));

    Press("refreshButton");
    Restart();
    // `measured` has no segment columns: the added segment was not saved, and the restart drops
    // it.
    EXPECT_EQ(Rows(), measured);
}

TEST_F(Listing, ATrackThatIsTestedAgainShowsNoHalfFinishedValues) {
    CTrackRecord& again = Test("A-动物 1-1");
    CTestSessionManager sessions;
    ASSERT_TRUE(sessions.StartSession(0, again, *g_pTrackManager->FindAnalyzer("A-动物 1-1"), 0));
    // The session gets 59 frames and is not ended, so the track is still in its test when the next
    // one's announcement renews the list.
    for (int i = 1; i < 60; ++i) {
        sessions.Feed(FileFrameTime(i, 25), {50, 50, 1000, 0, 300, 0, 300, 0});
    }
    Test("A-动物 2-1", 1);
    EXPECT_EQ(StatesOf(Rows().at(0)), kNoStates);
    EXPECT_NE(StatesOf(Rows().at(1)), kNoStates);
}

TEST_F(Listing, ColumnsWidenForLongNamesButNotWithoutBound) {
    const std::string group = "氟西汀高剂量雌性组";
    g_pExperiment->SetName(std::string(300, 'x'));
    Test(group + "-动物 10-1");
    // Animal, track and date must fit. The 300-letter experiment name in column 1 stays under half
    // the grid, and the short channel name leaves column 4 at 100.
    for (const int column : {2, 3, 5}) {
        const QString text = ToQString(Grid().GetItemText(2, column));
        EXPECT_GT(Grid().GetColumnWidth(column), Grid().fontMetrics().horizontalAdvance(text));
    }
    EXPECT_LT(Grid().GetColumnWidth(1), Grid().width() / 2);
    EXPECT_EQ(Grid().GetColumnWidth(4), 100);
}

}  // namespace
