/*
 * Checks that tracks keep their samples, runs, activity and indicators through storing,
 * refreshing, deleting and damage. A typical case takes a `TrackResult` from a fresh test, saves
 * through `g_pTrackManager`, reopens the store and compares what `ResultOf` then gives. The tests
 * share state through globals, and records are looked up again after a reopening. Errors are
 * provoked in the database itself, and each test must take the notices they raise before the
 * fixture is destroyed.
 */
#include "analysis/test_sessions.h"
#include "store_test.h"

namespace {

using Tracks = StoreTest;

constexpr char kFirst[] = "A-动物 1-1";
constexpr char kSecond[] = "A-动物 2-1";
constexpr char kThird[] = "A-动物 3-1";

std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (const TrackEntry& entry : g_pTrackManager->GetEntries()) {
        names.push_back(entry.record->TrackName);
    }
    return names;
}

// Channel 0 runs the first test and later the third, so the first result can match after reopening
// only if it comes from its own row and not from the channel.
TEST_F(Tracks, AStoredTestComesBackWholeWithoutAnySave) {
    const TrackResult first = StoreTrack(kFirst, 0);
    const TrackResult second = StoreTrack(kSecond, 1, 1);
    const TrackResult third = StoreTrack(kThird, 0, 2);
    ASSERT_EQ(first.samples.size(), 251u);
    for (const State state : kStates) ASSERT_GT(first.indicators[state].bouts, 0);
    EXPECT_TRUE(g_pTrackManager->FindRecord(kThird)->IsEmpty());

    ASSERT_TRUE(store.Reopen());
    EXPECT_EQ(ResultOf(kFirst), first);
    EXPECT_EQ(ResultOf(kSecond), second);
    EXPECT_EQ(ResultOf(kThird), third);

    // The blob is a four-byte little-endian count followed by 32 bytes per sample: 4 + 251 * 32 =
    // 8036, and 251 is FB.
    EXPECT_EQ(store.Query("SELECT length(TrackSet) || ' ' || hex(substr(TrackSet, 1, 4)) "
                          "FROM TrackRecord"),
              "8036 FB000000");
    for (const auto& [state, column] : {std::pair{State::Floating, "ImmobilityDuration"},
                                        {State::Struggling, "StruggleDuration"},
                                        {State::Swimming, "MobilityDuration"}}) {
        EXPECT_FLOAT_EQ(
            std::stof(store.Query(std::string("SELECT ") + column + " FROM TrackAnalyze")),
            first.indicators[state].duration);
    }
}

TEST_F(Tracks, SourceFrameRateAndRecordingAreKept) {
    CTrackRecord& file = AddTrack(kFirst);
    file.VideoSourceType = kFileSource;
    file.VideoSourcePath = "/v/rat_1.avi";
    file.FrameRate = 25;
    CTrackRecord& camera = AddTrack(kSecond);
    camera.FrameRate = 15;
    camera.VideoRecord = 1;
    ASSERT_TRUE(g_pTrackManager->SaveNewRecords());
    // The path column also carries the frame rate: a file source gives path, underscore and rate,
    // a camera the bare rate. The two rows are therefore "/v/rat_1.avi_25" and "15".
    EXPECT_EQ(store.Query("SELECT group_concat(VideoSourcePath) FROM TrackRecord"),
              "/v/rat_1.avi_25,15");

    // The refused update leaves the new file name on the record, so the next `SaveNewRecords` can
    // still write it.
    store.FailWrites("TrackRecord");
    EXPECT_FALSE(g_pTrackManager->SetVideoRecordFileName(camera, "/v/录像.avi"));
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("更新录像文件名称异常"));
    store.AllowWrites("TrackRecord");
    EXPECT_TRUE(g_pTrackManager->SaveNewRecords());

    ASSERT_TRUE(store.Reopen());
    const CTrackRecord& first = *g_pTrackManager->FindRecord(kFirst);
    const CTrackRecord& second = *g_pTrackManager->FindRecord(kSecond);
    EXPECT_EQ(
        std::tie(first.VideoSourceType, first.VideoSourcePath, first.FrameRate, first.GetName()),
        std::tuple(kFileSource, "/v/rat_1.avi", 25, "A-动物 1"));
    EXPECT_EQ(std::tie(second.VideoSourcePath, second.FrameRate, second.VideoRecordFileName),
              std::tuple("", 15, "/v/录像.avi"));
    EXPECT_FALSE(g_pTrackManager->HasTestedRecord());
}

TEST_F(Tracks, NewTestDataReplaceTheWholeRow) {
    AddTrack(kFirst);
    ASSERT_TRUE(g_pTrackManager->SaveNewRecords());
    // The first test of a saved event, a second test, and one too short for runs or activity.
    for (const int seconds : {10, 7, 0}) {
        clock.Advance(60'000);
        CTrackRecord& record = *g_pTrackManager->FindRecord(kFirst);
        RunTest(record, 1, seconds, seconds);
        const TrackResult result = ResultOf(kFirst);
        ASSERT_TRUE(g_pTrackManager->SaveRecord(record));
        ASSERT_TRUE(store.Reopen());
        EXPECT_EQ(ResultOf(kFirst), result) << seconds;
        // A later test overwrites the earlier row in both tables instead of adding one.
        EXPECT_EQ(store.CountRows("TrackRecord"), 1);
        EXPECT_EQ(store.CountRows("TrackAnalyze"), 1);
    }
}

TEST_F(Tracks, ARefreshRewritesOnlyRunsAndIndicators) {
    const TrackResult before = StoreTrack(kFirst);
    StoreTrack(kSecond, 0, 1);
    CTrackRecord& record = *g_pTrackManager->FindRecord(kFirst);
    CStateAnalyzer& analyzer = *g_pTrackManager->FindAnalyzer(kFirst);
    // The channel now holds the other track's runs, which must not land in this row.
    ASSERT_TRUE(g_pTrackManager->SaveRecord(record));
    EXPECT_EQ(ResultOf(kFirst), before);

    // The changed threshold makes the reanalysis give other indicators and a single run. The
    // samples are loaded first, since the reanalysis works on them.
    g_pPlatform->TotalActivityThresh = 99;
    ASSERT_TRUE(g_pTrackManager->LoadTrackSet(record) && analyzer.Reanalyze(record));
    TrackResult expected = before;
    expected.indicators = analyzer.GetIndicators();
    expected.runs = {record.GetArrays()->runs.Last()};
    ASSERT_NE(expected.indicators, before.indicators);
    // Activity is emptied in memory only. `expected` keeps the old values, so the comparison after
    // reopening fails if a refresh writes that column.
    record.GetArrays()->activity.Clear();
    record.TrackDate = "changed";
    ASSERT_TRUE(g_pTrackManager->SaveRecord(record));
    ASSERT_TRUE(store.Reopen());
    EXPECT_EQ(ResultOf(kFirst), expected);
}

TEST_F(Tracks, ATestUnderWayIsNeverDisturbed) {
    StoreTrack(kFirst);
    CTrackRecord& running = AddTrack(kSecond);
    AddTrack(kThird).AttachChannel("通道1");
    CTestSessionManager sessions;
    ASSERT_TRUE(sessions.StartSession(0, running, *g_pTrackManager->FindAnalyzer(kSecond), 0));
    sessions.Feed(1, {.x = 50, .y = 50});

    // Saving new events is allowed during a test, and so is deleting a finished track. Loading
    // another track or deleting the running one is refused.
    EXPECT_TRUE(g_pTrackManager->SaveNewRecords());
    EXPECT_FALSE(g_pTrackManager->LoadTrackSet(*g_pTrackManager->FindRecord(kFirst)));
    EXPECT_TRUE(g_pTrackManager->DeleteTrackData(kFirst));
    EXPECT_FALSE(g_pTrackManager->DeleteTrackData(kSecond));
    // `count(TrackSet)` skips NULL, so 0 means that the first track's blob is gone and the
    // remaining rows hold no samples yet.
    EXPECT_EQ(store.Query("SELECT count(TrackSet) FROM TrackRecord"), "0");

    sessions.Feed(2, {.x = 51, .y = 50});
    sessions.StopSession(0);
    ASSERT_TRUE(g_pTrackManager->SaveRecord(running));
    ASSERT_TRUE(store.Reopen());
    // One sample was fed before those calls and one after. Finding both shows that none of the
    // calls emptied the arrays in use.
    EXPECT_EQ(ResultOf(kSecond).samples.size(), 2u);
}

TEST_F(Tracks, AFailedStoreChangesNothingAndTheNextSaveMakesUpForIt) {
    // Each case breaks a different write within a save, and the notice tells which one. It appears
    // twice because `SaveRecord` and `SaveNewRecords` both try.
    const std::pair<const char*, const char*> cases[] = {{"TrackRecord", "保存轨迹数据异常"},
                                                         {"TrackAnalyze", "保存指标异常"},
                                                         {"ExperimentResult", "修改平台名称异常"}};
    for (int seed = 0; const auto& [table, message] : cases) {
        const std::string name = table + std::string("-1");
        CTrackRecord& record = AddTrack(name);
        RunTest(record, 0, 10, ++seed);
        const TrackResult result = ResultOf(name);
        const std::vector<int> ids = g_pTrackManager->GetRecordIds();

        store.FailWrites(table);
        EXPECT_FALSE(g_pTrackManager->SaveRecord(record));
        EXPECT_FALSE(g_pTrackManager->SaveNewRecords());
        EXPECT_THAT(notices.TakeTexts(), ElementsAre(message, message));
        EXPECT_EQ(record.TrackRecordID, kNoId);
        EXPECT_EQ(g_pTrackManager->GetRecordIds(), ids);
        EXPECT_EQ(store.CountRows("TrackRecord"), std::ssize(ids));
        // In the first round no row is stored, so the answer can come only from the record still
        // waiting to be saved.
        EXPECT_TRUE(g_pTrackManager->HasRecordsOnPlatform(*g_pPlatform));
        store.AllowWrites(table);

        // This track uses the same channel 0 before the retry, so the waiting result must not
        // depend on what the channel holds by then.
        StoreTrack(table + std::string("-2"), 0, 9);
        EXPECT_TRUE(g_pTrackManager->SaveNewRecords());
        ASSERT_TRUE(store.Reopen());
        EXPECT_EQ(ResultOf(name), result) << table;
    }
}

TEST_F(Tracks, ATrackIsNotStoredWithoutItsPlaceInTheList) {
    CTrackRecord& record = AddTrack(kFirst);
    RunTest(record, 0, 10);
    // `FailWrites("ExperimentResult")` would already stop the save at the platform name, as in the
    // test above. A trigger on this one column refuses only the list of ids, and the track's rows
    // must then be rolled back too.
    store.Execute(
        "CREATE TRIGGER Refuse BEFORE UPDATE OF TrackRecordResult ON ExperimentResult "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(g_pTrackManager->SaveRecord(record));
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("更新轨迹记录异常"));
    EXPECT_EQ(store.CountRows("TrackRecord") + store.CountRows("TrackAnalyze"), 0);
    EXPECT_THAT(g_pTrackManager->GetRecordIds(), IsEmpty());
}

TEST_F(Tracks, AnotherTrackCanBeStoredUnderTheBoxOfAFailure) {
    CTrackRecord& record = AddTrack(kFirst);
    RunTest(record, 0, 10);
    store.FailWrites("TrackAnalyze");
    TrackResult other;
    // The callback runs while `SaveRecord` is still reporting its failure. The second track can be
    // stored from here only if the failed transaction has already ended; otherwise it would be
    // rolled back as well.
    notices.whileShown = [&](const Notice&) {
        store.AllowWrites("TrackAnalyze");
        other = StoreTrack(kSecond, 1);
    };
    EXPECT_FALSE(g_pTrackManager->SaveRecord(record));
    EXPECT_EQ(notices.Take().size(), 1u);
    ASSERT_TRUE(store.Reopen());
    EXPECT_THAT(ListedNames(), ElementsAre(kSecond));
    EXPECT_EQ(ResultOf(kSecond), other);
}

TEST_F(Tracks, DeletingDataIsAllOrNothingAndLeavesNoStaleListOrReusedId) {
    const TrackResult result = StoreTrack(kFirst);
    CTrackRecord& record = *g_pTrackManager->FindRecord(kFirst);
    const int id = record.TrackRecordID;
    record.VideoRecordFileName = "old.avi";
    store.FailWrites("ExperimentResult");
    EXPECT_FALSE(g_pTrackManager->DeleteTrackData(kFirst));
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("更新轨迹记录异常"));
    // The refused list update must also undo the deletion of the rows, so the result is still
    // readable.
    EXPECT_EQ(ResultOf(kFirst), result);
    store.AllowWrites("ExperimentResult");

    EXPECT_TRUE(g_pTrackManager->DeleteTrackData(kFirst));
    EXPECT_FALSE(g_pTrackManager->DeleteTrackData("unknown"));
    EXPECT_EQ(std::tie(record.Tested, record.TrackRecordID, record.VideoRecordFileName),
              std::tuple(false, kNoId, ""));
    EXPECT_EQ(store.CountRows("TrackRecord") + store.CountRows("TrackAnalyze"), 0);
    EXPECT_EQ(store.Query("SELECT TrackRecordResult FROM ExperimentResult"),
              "[TrackRecord]\r\nNumber=0\r\n");

    ASSERT_TRUE(store.Reopen());
    StoreTrack(kSecond);
    // Both tables were empty before this track, and SQLite by default would number the new row
    // from 1 again. `id + 1` demands that a deleted id is not handed out twice.
    EXPECT_THAT(g_pTrackManager->GetRecordIds(), ElementsAre(id + 1));
}

TEST_F(Tracks, AChannelGetsItsRowWithItsFirstTestAndUntestedEventsStayUnattached) {
    g_pPlatform = MakePlatform("unsaved", 1);
    const TrackResult onNewPlatform = StoreTrack(kFirst);
    // This channel joins after the platform was stored and has no test yet, so the untested event
    // must reload with an empty channel name. The later test on index 1 has to store the channel
    // along with the track.
    g_pPlatform->AddChannel(MakePlatform("", 2)->GetChannel(1));
    AddTrack(kThird);
    ASSERT_TRUE(g_pTrackManager->SaveNewRecords());
    g_pTrackManager->LoadRecords(g_pTrackManager->GetRecordIds());
    EXPECT_EQ(g_pTrackManager->FindRecord(kThird)->GetChannelName(), "");
    const TrackResult onNewChannel = StoreTrack(kSecond, 1);

    ASSERT_TRUE(store.Reopen());
    EXPECT_EQ(ResultOf(kFirst), onNewPlatform);
    EXPECT_EQ(ResultOf(kSecond), onNewChannel);
}

TEST_F(Tracks, OrderFollowsTheCurrentGroupsAndOnlyIdenticalNamesCollide) {
    g_pAnimalGroups->SetGroup(0, "B", 10, {});
    g_pAnimalGroups->SetGroup(1, "A", 10, {});
    for (const char* name : {"A-动物 1-1", "B-动物 10-1", "B-动物 2-10", "B-动物 2-9",
                             "WT-saline-动物 1-1", "KO-saline-动物 1-1"}) {
        AddTrack(name);
    }
    // Names of unknown groups come first, alphabetically, then the groups in their set order, B
    // before A. Animal and event numbers compare as numbers, so 2 precedes 10 and 9 precedes 10.
    EXPECT_THAT(ListedNames(), ElementsAre("KO-saline-动物 1-1", "WT-saline-动物 1-1", "B-动物 2-9",
                                           "B-动物 2-10", "B-动物 10-1", "A-动物 1-1"));
    EXPECT_THAT(g_pTrackManager->GetTrackNamesOfAnimal("B-动物 2"),
                ElementsAre("B-动物 2-9", "B-动物 2-10"));
    EXPECT_TRUE(g_pTrackManager->HasRecordForAnimal("saline"));
    EXPECT_FALSE(g_pTrackManager->HasRecordForAnimal("C"));
    for (const char* refused : {"A-动物 1-1", ""}) {
        auto record = std::make_unique<CTrackRecord>("other");
        record->TrackName = refused;
        EXPECT_FALSE(g_pTrackManager->AddRecord(std::move(record)));
    }

    // Removing group A turns its track into one of an unknown group, where "A" sorts before "KO"
    // and "WT". The list shows this without a call to sort it.
    g_pAnimalGroups->SetGroup(1, "", 0, {});
    EXPECT_EQ(ListedNames().front(), "A-动物 1-1");
    ASSERT_TRUE(g_pTrackManager->SaveNewRecords() && store.Reopen());
    // Only the last hyphen splits off the event number, so "WT-saline-动物 1-1" belongs to
    // "WT-saline-动物 1".
    for (const std::string animal : {"A-动物 1", "WT-saline-动物 1", "KO-saline-动物 1"}) {
        EXPECT_EQ(g_pTrackManager->FindRecord(animal + "-1")->GetName(), animal);
    }
}

TEST_F(Tracks, OnlyATrackWhoseRowIsGoneLeavesTheList) {
    AddTrack("event-1");
    ASSERT_TRUE(g_pTrackManager->SaveNewRecords());
    const TrackResult result = StoreTrack(kFirst);
    StoreTrack(kSecond, 0, 1);
    StoreTrack(kThird, 0, 2);
    store.Execute(
        "UPDATE TrackRecord SET TrackName = 'same'; DELETE FROM TrackRecord WHERE TrackRecordID = "
        "4;"
        "ALTER TABLE TrackAnalyze RENAME TO Away");
    ASSERT_TRUE(store.Reopen());
    // Ids follow the order of saving: 1 is the untested event, 2 to 4 are the tests. Row 4 is
    // deleted, so the two notices are for 2 and 3.
    EXPECT_THAT(notices.TakeTexts(),
                ElementsAre("读取表TrackAnalyze失败", "读取表TrackAnalyze失败"));
    EXPECT_FALSE(g_pTrackManager->HasTestedRecord());
    // The list is saved while tracks 2 and 3 could not be loaded. Their ids must stay in it, or
    // both would be lost once the table is back.
    ASSERT_TRUE(g_pExperiment->SaveTrackRecordResult());

    store.Execute("ALTER TABLE Away RENAME TO TrackAnalyze");
    ASSERT_TRUE(store.Reopen());
    EXPECT_THAT(notices.TakeTexts(), ElementsAre(HasSubstr("轨迹名称重复")));
    // Three rows now share one name, yet their ids stay listed. `result` belongs to id 2, so its
    // test takes the name ahead of the untested event and of id 3.
    EXPECT_THAT(g_pTrackManager->GetRecordIds(), ElementsAre(1, 2, 3));
    EXPECT_EQ(ResultOf("same"), result);
}

TEST_F(Tracks, DamagedBlobsAreReadAsFarAsTheyAreSoundAndReported) {
    StoreTrack(kFirst);
    const std::string sound = "00000000 0000803F 01000000";
    // A blob is a four-byte count, then start, end and state for each run, four bytes each.
    // Reading keeps the whole, valid runs before the damage: a count that is too large still gives
    // the two runs present, and a bad second run leaves one.
    const std::pair<std::string, std::size_t> runs[] = {
        {"FFFFFF7F" + sound + sound + "0000", 2},                // count too large
        {"FFFFFFFF" + sound, 0},                                 // count negative
        {"0100", 0},                                             // no whole count
        {"02000000" + sound + "00000000 0000803F 03000000", 1},  // state 3
        {"02000000" + sound + "00000000 0000803F FFFFFFFF", 1},  // state -1
        {"02000000" + sound + "000080BF 0000803F 01000000", 1},  // starts at -1
        {"02000000" + sound + "00000000 0000C07F 01000000", 1},  // end is no number
        {"02000000" + sound + "00000000 0000007F 01000000", 1},  // ends at 1.7e38
    };
    const auto setBlob = [&](const std::string& column, std::string hex) {
        std::erase(hex, ' ');
        store.Execute("UPDATE TrackRecord SET " + column + " = x'" + hex + "'");
    };
    for (const auto& [hex, count] : runs) {
        setBlob("MouseStateSet", hex);
        EXPECT_EQ(ResultOf(kFirst).runs.size(), count) << hex;
        EXPECT_THAT(notices.TakeTexts(), ElementsAre("读取实时状态数据异常"));
    }

    setBlob("MouseStateSet", "01000000 000080B3 0000803F 01000000");  // rounded to just below 0
    // An unusable activity value becomes 0 and the list goes on, without a notice. An unusable
    // sample in `TrackSet` ends the reading instead, which leaves one of two and raises the
    // notice.
    setBlob("SpeedSet", "02000000 0000807F 0000803F");
    setBlob("TrackSet", "02000000" + std::string(64, '0') + "000080FF" + std::string(56, '0'));
    // A bare number in the path column is a frame rate, here 0, and the loaded rate must still be
    // positive. The huge duration comes back as 0.
    store.Execute("UPDATE TrackRecord SET VideoSourcePath = '0', TrackDuration = 1e300");
    ASSERT_TRUE(store.Reopen());
    const TrackResult result = ResultOf(kFirst);
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("读取轨迹坐标异常"));
    EXPECT_EQ(result.runs.size(), 1u);
    EXPECT_EQ(result.samples.size(), 1u);
    EXPECT_THAT(result.activity, ElementsAre(0, 1));
    EXPECT_EQ(result.duration, 0);
    EXPECT_GT(g_pTrackManager->FindRecord(kFirst)->FrameRate, 0);
}

}  // namespace
