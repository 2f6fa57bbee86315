/*
 * Stores platforms with their channels, rulers and animal fields, loads them again and compares
 * both sides as text. Describe() turns a platform into that text and Stored() does so for what the
 * file holds, so one string comparison covers all stored fields. The table of edits pairs each
 * change bit with the fields it stands for; SetBits() marks them and StoreCurrentPlatform() writes
 * what is marked. Later tests make writes fail or pages unreadable and check that neither file nor
 * memory ends up half changed.
 */
#include <sstream>

#include "store_test.h"
#include "support/store/damaged_page.h"

namespace {

using Platforms = StoreTest;

constexpr char kTrack[] = "A-动物 1-1";

/// Everything of a platform that is stored, as text, with the given channels in place of its own.
std::string Describe(const CPlatform& p, const std::vector<CountedPtr<CChannel>>& channels) {
    std::ostringstream out;
    // Puts a space after each value, the last one too; the expected texts further down depend on
    // it.
    const auto line = [&](const auto&... values) { ((out << values << ' '), ...) << '\n'; };
    line(p.GetName(), p.VideoSourceType, p.VideoFilePath, p.VideoWidth, p.VideoHeight,
         p.Arithmetic);
    line(p.TotalAreaThresh, p.TotalActivityThresh, p.StruggleUpAreaThresh,
         p.StruggleUpActivityThresh, p.StruggleDownAreaThresh, p.StruggleDownActivityThresh,
         p.StateContinuesThresh);
    line(p.StartDelay, p.EndDelay, p.MouseWidthMin, p.MouseWidthMax, p.MouseHeightMin,
         p.MouseHeightMax);
    for (const auto& c : channels) {
        const Rect frame = c->GetOutline()->GetFrame();
        // The ids are part of the text, so a match also shows that memory and file agree on them.
        line(c->GetName(), c->ChannelID, c->HighThreshold, c->LowThreshold,
             c->WaterSurfaceHighThresh, c->WaterSurfaceLowThresh, c->CalibrationValue, frame.left,
             frame.top, frame.right, frame.bottom, c->WaterSurfaceLine, c->StruggleUpLine,
             c->StruggleDownLine, c->GetRuler()->x1, c->GetRuler()->x2, c->GetRuler()->y,
             testing::PrintToString(
                 std::vector(c->GetBackground().begin(), c->GetBackground().end())));
    }
    for (const CAnimalField& f : p.GetAnimalFields()) line(f.name, f.type, f.unit, f.description);
    return out.str();
}

/// Everything of a platform that is stored, as text.
std::string Describe(const CPlatform& p) {
    return Describe(p, p.GetChannels());
}

// Loads the platform anew, so unsaved changes in g_pPlatform do not show; "none" means that no
// such platform could be loaded.
std::string Stored(const std::string& name) {
    const auto platform = g_pPlatformManager->LoadPlatform(name);
    return platform ? Describe(*platform) : "none";
}

/// For each change bit, an edit that gives all its fields values of their own.
struct Edit {
    // One of the two bits is 0: an edit belongs either to the platform or to its second channel.
    int platformBit;
    int channelBit;
    void (*apply)(CPlatform&, CChannel&);
};

// clang-format off
const Edit kEdits[] = {
    {PLATFORM_DIRTY_VIDEO_SOURCE, 0, [](CPlatform& p, CChannel&) {
        p.VideoSourceType = kFileSource, p.VideoFilePath = "/视频/a'b.avi";
        p.VideoWidth = 320, p.VideoHeight = 240; }},
    {PLATFORM_DIRTY_TEST_PARAMS, 0, [](CPlatform& p, CChannel&) { p.StartDelay = 5, p.EndDelay = 360; }},
    {PLATFORM_DIRTY_ALGORITHM, 0, [](CPlatform& p, CChannel&) {
        // Has to come before the edit of the background, which is left out when the algorithm does
        // not use one.
        p.Arithmetic = kNonUniformBackground;
        p.MouseWidthMin = 11, p.MouseWidthMax = 12, p.MouseHeightMin = 13, p.MouseHeightMax = 14; }},
    {PLATFORM_DIRTY_STATES, 0, [](CPlatform& p, CChannel&) {
        p.TotalAreaThresh = 2.5f, p.TotalActivityThresh = 1.5f, p.StateContinuesThresh = 700;
        p.StruggleUpAreaThresh = 3, p.StruggleUpActivityThresh = 1.2f;
        p.StruggleDownAreaThresh = 4, p.StruggleDownActivityThresh = 3.5f; }},
    {PLATFORM_DIRTY_ANIMAL_FIELDS, 0, [](CPlatform& p, CChannel&) {
        // The next edit has the same bit and adds a second field, so the fields already stored
        // must survive a rewrite.
        p.AddAnimalField({"体重", CAnimalField::kNumeric, "g", "早晨"}); }},
    {PLATFORM_DIRTY_ANIMAL_FIELDS, 0, [](CPlatform& p, CChannel&) {
        p.AddAnimalField({"Sex", CAnimalField::kText, "", "?"}); }},
    {0, CHANNEL_DIRTY_GEOMETRY, [](CPlatform&, CChannel& c) {
        c.GetOutline()->SetPoints({1, 2}, {30, 40});
        c.WaterSurfaceLine = 21, c.StruggleUpLine = 22, c.StruggleDownLine = 23; }},
    {0, CHANNEL_DIRTY_RULER_MOVED, [](CPlatform&, CChannel& c) { c.GetRuler()->Move(7, 9); }},
    {0, CHANNEL_DIRTY_CALIBRATION, [](CPlatform&, CChannel& c) { c.CalibrationValue = 77; }},
    {0, CHANNEL_DIRTY_THRESHOLDS, [](CPlatform&, CChannel& c) {
        c.HighThreshold = 201, c.LowThreshold = 101;
        c.WaterSurfaceHighThresh = 202, c.WaterSurfaceLowThresh = 102; }},
    {0, CHANNEL_DIRTY_BACKGROUND, [](CPlatform&, CChannel& c) {
        // Contains zero bytes, at which a value stored as a string could end early.
        c.SetBackground(std::vector<std::uint8_t>{0, 255, 0, 7}); }},
};
// clang-format on

void SetBits(int platformBits, int channelBits) {
    // Replaces the platform's bits but adds to those of the channel, so earlier channel bits must
    // have been cleared by a save.
    g_nPlatformDirty = platformBits;
    g_pChangeRegister->AddFlags("通道2", channelBits);
}

TEST_F(Platforms, ANewPlatformComesBackAndNamesAreExact) {
    // With its quote and SQL words the name comes back only if it is passed as data and not as
    // part of a statement.
    const std::string name = "p'); DROP TABLE Ruler; --";
    const auto platform = MakePlatform(name, 3);
    for (const Edit& edit : kEdits) edit.apply(*platform, *platform->GetChannel(1));
    ASSERT_TRUE(g_pPlatformManager->SaveNewPlatform(*platform));
    // The name is now taken, so a second attempt is refused with a notice.
    EXPECT_FALSE(g_pPlatformManager->SaveNewPlatform(*platform));
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("保存平台信息异常"));
    store.Restart();
    EXPECT_THAT(g_pPlatformManager->GetNames(), ElementsAre("P", name));
    EXPECT_EQ(Stored(name), Describe(*platform));
    // Names are compared with their case: "p" does not find "P".
    EXPECT_EQ(Stored("p"), "none");
}

TEST_F(Platforms, EachChangeBitStoresItsOwnFieldsAndNoOtherDoes) {
    for (const Edit& edit : kEdits) {
        const std::string before = Stored("P");
        edit.apply(*g_pPlatform, *g_pPlatform->GetChannel(1));
        // First all bits but the edit's own are set, and the file must not change.
        // CHANNEL_DIRTY_NEW is left out too, as it stands for the whole channel and not for single
        // fields.
        SetBits(~edit.platformBit, ~(edit.channelBit | CHANNEL_DIRTY_NEW));
        ASSERT_TRUE(StoreCurrentPlatform());
        EXPECT_EQ(Stored("P"), before);

        // Now the edit's own bit alone must bring the file level with memory. The edits add up
        // over the loop, so one that was missed would also show in later rounds.
        SetBits(edit.platformBit, edit.channelBit);
        ASSERT_TRUE(StoreCurrentPlatform());
        EXPECT_FALSE(HasPlatformChanges());
        EXPECT_EQ(Stored("P"), Describe(*g_pPlatform));
    }
}

TEST_F(Platforms, WhatDoesNotApplyIsLeftOutAndNullColumnsHaveTheirOwnDefaults) {
    // The source is not a file, the algorithm uses no background and a text field has no unit, so
    // these three values do not apply.
    g_pPlatform->VideoFilePath = "unused.avi";
    g_pPlatform->GetChannel(0)->SetBackground(std::vector<std::uint8_t>{1});
    g_pPlatform->AddAnimalField({"Sex", CAnimalField::kText, "unit", ""});
    ASSERT_TRUE(StoreCurrentPlatformAs("Q"));
    // count() of a column skips NULL, so a sum of 0 means that all three were stored as NULL and
    // not as empty values.
    EXPECT_EQ(
        store.Query("SELECT count(VideoFilePath) + count(BackGroundPicture) + count(FieldUnit) "
                    "FROM PlatformSetting, PlatformChannel, AnimalField"),
        "0");

    // Rows that leave most columns NULL, among them a second "N", a platform and a channel without
    // a name, and a ruler without values.
    store.Execute(
        "INSERT INTO PlatformSetting (PlatformName) VALUES ('N'), (NULL);"
        "INSERT INTO PlatformSetting (PlatformName, EndDelay) VALUES ('N', 99);"
        "INSERT INTO PlatformChannel (ChannelID, PlatformName, ChannelName) "
        "VALUES (7, 'N', 'a'), (8, 'N', NULL), (9, 'N', 'b');"
        "INSERT INTO Ruler (ChannelID) VALUES (7)");
    // The first "N" wins, so the delay is 0 and not 99, and the nameless channel 8 is left out.
    // Channel 7 has a ruler row whose NULLs become 5, 50 and 10; channel 9 has no row and keeps
    // 100, 150 and 80.
    EXPECT_EQ(Stored("N"),
              "N 0  640 480 -1 \n2 1 2 1 2 1 1000 \n0 0 10 300 10 300 \n"
              "a 7 255 130 255 150 300 0 0 0 0 0 0 0 5 50 10 {} \n"
              "b 9 255 130 255 150 300 0 0 0 0 0 0 0 100 150 80 {} \n");
}

TEST_F(Platforms, RemovedChannelsLoseTheirRowsButUnloadedOnesKeepThem) {
    for (const char* name : {"通道1", "通道2"}) {
        g_pPlatform->DeleteChannel(name);
        // The flag outlives the channel: a flagged name without a channel means that its rows are
        // to be deleted. "通道2" is added again below, so its old rows have to make way for new
        // ones.
        g_pChangeRegister->AddFlags(name, CHANNEL_DIRTY_NEW);
    }
    g_pPlatform->AddChannel(MakeCounted<CChannel>("通道2"));
    ASSERT_TRUE(StoreCurrentPlatform());
    const std::string expected = Describe(*g_pPlatform);
    ASSERT_TRUE(store.Reopen());
    EXPECT_EQ(Describe(*g_pPlatform), expected);
    EXPECT_EQ(store.CountRows("Ruler"), 1);

    // This platform has no channels but nothing is flagged either, so the stored rows must stay.
    g_pPlatform = MakePlatform("P", 0);
    ASSERT_TRUE(StoreCurrentPlatform());
    EXPECT_EQ(Stored("P"), expected);
}

TEST_F(Platforms, AFailedSaveLeavesFileAndMemoryAsTheyWere) {
    const TrackResult result = StoreTrack(kTrack);
    const std::string stored = Stored("P");
    for (const Edit& edit : kEdits) edit.apply(*g_pPlatform, *g_pPlatform->GetChannel(1));
    g_pPlatform->AddChannel(MakeCounted<CChannel>("通道3"));
    // Marks everything as changed, so that a plain save has something to write to each table it
    // updates.
    SetBits(~0, ~CHANNEL_DIRTY_NEW);
    const std::string edited = Describe(*g_pPlatform);

    const std::tuple<const char*, bool, const char*> cases[] = {
        {"PlatformSetting", false, "更新平台信息异常"},
        {"PlatformSetting", true, "保存平台信息异常"},
        {"PlatformChannel", false, "更新通道信息异常"},
        {"PlatformChannel", true, "保存通道信息异常"},
        {"Ruler", false, "更新比例尺参数异常"},
        {"Ruler", true, "保存比例尺参数异常"},
        {"AnimalField", false, "保存动物信息异常"},
        {"TrackRecord", true, "更新通道ID异常"},
        {"ExperimentResult", true, "修改平台名称异常"}};
    // Each case makes writes to one table fail, so what the same save has written to others must
    // be undone. A plain save mainly updates rows, while saving under another name inserts them
    // and also moves the tracks and the experiment.
    for (const auto& [table, saveAs, message] : cases) {
        SCOPED_TRACE(message);
        store.FailWrites(table);
        EXPECT_FALSE(saveAs ? StoreCurrentPlatformAs("Q") : StoreCurrentPlatform());
        store.AllowWrites(table);
        EXPECT_THAT(notices.TakeTexts(), ElementsAre(message));
        // Memory keeps the edits and, through the ids in the text, shows that none were taken over
        // from rows that were undone.
        EXPECT_EQ(Describe(*g_pPlatform), edited);
        // The change marks must survive the failure, or the next save would skip these edits.
        EXPECT_TRUE(g_nPlatformDirty != 0 && g_pChangeRegister->HasChanges());
        EXPECT_THAT(g_pPlatformManager->GetNames(), ElementsAre("P"));
        EXPECT_EQ(g_pExperiment->GetPlatformName(), "P");
    }
    // Opening again drops the edits in memory and shows what the file held all along.
    ASSERT_TRUE(store.Reopen());
    EXPECT_EQ(Describe(*g_pPlatform), stored);
    EXPECT_EQ(Stored("Q"), "none");
    EXPECT_EQ(ResultOf(kTrack), result);
}

TEST_F(Platforms, SaveAsTakesTheExperimentAndItsTracksAlong) {
    const TrackResult result = StoreTrack(kTrack, 1);
    const std::string old = Stored("P");
    g_pPlatform->EndDelay = 60;
    SetBits(PLATFORM_DIRTY_TEST_PARAMS, 0);
    ASSERT_TRUE(StoreCurrentPlatformAs("Q"));
    EXPECT_FALSE(HasPlatformChanges());
    // The changed delay goes to "Q" alone; the platform it was derived from stays as stored.
    EXPECT_EQ(Stored("P"), old);
    EXPECT_TRUE(g_pTrackManager->HasRecordsOnPlatform(*g_pPlatform));
    // The tracks have moved and were not copied, which is why "P" can be deleted below without
    // losing them.
    EXPECT_FALSE(g_pTrackManager->HasRecordsOnPlatform(*g_pPlatformManager->LoadPlatform("P")));

    ASSERT_TRUE(g_pPlatformManager->DeletePlatform("P") && store.Reopen());
    EXPECT_EQ(g_pPlatform->EndDelay, 60);
    EXPECT_EQ(ResultOf(kTrack), result);
}

TEST_F(Platforms, ADeletedPlatformLeavesNothingToItsNamesake) {
    g_pPlatform->AddAnimalField({"体重", CAnimalField::kNumeric, "g", ""});
    SetBits(PLATFORM_DIRTY_ANIMAL_FIELDS, 0);
    ASSERT_TRUE(StoreCurrentPlatform());
    const TrackResult result = StoreTrack(kTrack);

    // Fails the deletion at the analyses, so that whatever was deleted from other tables has to
    // come back.
    store.FailWrites("TrackAnalyze");
    EXPECT_FALSE(g_pPlatformManager->DeletePlatform("P"));
    EXPECT_EQ(notices.Take().size(), 1u);
    store.AllowWrites("TrackAnalyze");
    ASSERT_TRUE(store.Reopen());
    EXPECT_EQ(ResultOf(kTrack), result);

    ASSERT_TRUE(g_pPlatformManager->DeletePlatform("P"));
    EXPECT_FALSE(g_pPlatformManager->HasPlatform("P"));
    for (const char* table : {"PlatformSetting", "PlatformChannel", "Ruler", "AnimalField",
                              "TrackRecord", "TrackAnalyze"}) {
        EXPECT_EQ(store.CountRows(table), 0) << table;
    }
    // Reopening succeeds, but the experiment must not adopt the new platform just because it bears
    // the old name.
    ASSERT_TRUE(g_pPlatformManager->SaveNewPlatform(*MakePlatform("P", 1)) && store.Reopen());
    EXPECT_EQ(g_pPlatform, nullptr);
    EXPECT_TRUE(g_pTrackManager->IsEmpty());
}

/// "P" stored with four channels, each row in a page of its own, and the file closed.
class UnreadableChannels : public StoreTest {
protected:
    UnreadableChannels() {
        for (const char* name : {"通道3", "通道4"}) {
            g_pPlatform->AddChannel(MakeCounted<CChannel>(name));
            g_pChangeRegister->AddFlags(name, CHANNEL_DIRTY_NEW);
        }
        // Without pages of their own, damage to one channel's row could take others with it.
        GiveEachChannelAPage(*g_pPlatform);
        EXPECT_TRUE(StoreCurrentPlatform());
        for (const auto& channel : g_pPlatform->GetChannels()) {
            // Built after the save, so that the ids are those in the file. The order is that of
            // the channels.
            rows.push_back(SelectChannelRow(channel->ChannelID));
        }
        stored = *g_pPlatform;
        // The damage is done to the file itself, so no connection may be open.
        store.Close();
    }

    /// Opens the experiment, and with it as much of "P" as can be read.
    void OpenDamaged(const char* report) {
        store.Open();
        ASSERT_TRUE(store.OpenExperiment(1));
        EXPECT_THAT(notices.TakeTexts(), ElementsAre(report));
    }

    void Repair(const DamagedPage& damage) {
        // The page is put back while the file is closed; opening again then makes the store read
        // it afresh.
        store.Close();
        damage.Repair();
        store.Open();
    }

    static void EditSettings() {
        g_pPlatform->EndDelay = 300;
        // Adds its bit to those already set, so that other pending changes are still saved.
        g_nPlatformDirty |= PLATFORM_DIRTY_TEST_PARAMS;
    }

    std::vector<std::string> rows;
    CPlatform stored;
};

TEST_F(UnreadableChannels, ARowThatCannotBeReadIsLeftAsItIsAndStopsNoSave) {
    // The first query is the one to lose its page; those in the list have to stay readable.
    const DamagedPage damage(store.DatabasePath(), rows[0],
                             {rows[1], rows[2], rows[3], SelectChannelIds("P")});
    OpenDamaged("读取通道信息异常");
    ASSERT_EQ(g_pPlatform->GetChannelCount(), 3);
    // With nothing changed, the missing channel alone must not make a save fail.
    ASSERT_TRUE(StoreCurrentPlatform());

    EditSettings();
    g_pPlatform->FindChannel("通道2")->HighThreshold = 201;
    g_pChangeRegister->AddFlags("通道2", CHANNEL_DIRTY_THRESHOLDS);
    g_pPlatform->DeleteChannel("通道4");
    g_pPlatform->AddChannel(MakeCounted<CChannel>("通道5"));
    // The same flag serves both: "通道4" is gone from the platform and loses its rows, "通道5" is
    // there and gets new ones.
    for (const char* name : {"通道4", "通道5"})
        g_pChangeRegister->AddFlags(name, CHANNEL_DIRTY_NEW);
    ASSERT_TRUE(StoreCurrentPlatform());

    // What the file should hold once it is readable: the channel that was never loaded, as first
    // stored, followed by the three now in memory.
    std::vector channels{stored.GetChannel(0)};
    std::ranges::copy(g_pPlatform->GetChannels(), std::back_inserter(channels));
    const std::string expected = Describe(*g_pPlatform, channels);
    Repair(damage);
    EXPECT_EQ(Stored("P"), expected);
}

TEST_F(UnreadableChannels, AListOfChannelsThatCannotBeReadStopsNoSave) {
    // Here the rows stay readable but the list that leads to them does not, so the platform opens
    // without channels.
    const DamagedPage damage(store.DatabasePath(), SelectChannelIds("P"), rows);
    OpenDamaged("获取平台下所有通道异常");
    ASSERT_EQ(g_pPlatform->GetChannelCount(), 0);
    ASSERT_TRUE(StoreCurrentPlatform());

    EditSettings();
    ASSERT_TRUE(StoreCurrentPlatform());

    Repair(damage);
    // Apart from the new delay the platform must be as first stored, with all four channels:
    // having loaded none must not count as having removed them.
    stored.EndDelay = 300;
    EXPECT_EQ(Stored("P"), Describe(stored));
}

}  // namespace
