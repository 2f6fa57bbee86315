/*
 * Records frames through CTestVideoRecorder and reads the finished files back. The fixture fills
 * the experiment and platform behind the global pointers, and a test takes its track records
 * through Start, writing and Finish. A flat grey frame carries a level that survives compression,
 * so the levels tell which frames a file holds and in what order.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"
#include "imports/reelkin/reelkin.h"
#include "support/file_size_limit.h"
#include "support/recorded_notices.h"
#include "support/stepped_clock.h"
#include "support/store/sample_data.h"
#include "support/store/test_store.h"
#include "video/test_video_recorder.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::StartsWith;

class Recorder : public testing::Test {
protected:
    Recorder() {
        store.NewExperiment();
        g_pExperiment->SetName("实验");
        g_pPlatform = MakePlatform("平台", 2);
        g_pPlatform->VideoWidth = 64;
        g_pPlatform->VideoHeight = 48;
        // The recorder files by date, so this rests on the day at which SteppedClock starts.
        today = g_strUserDir / "Video/2014/07/10";
    }

    CTrackRecord& Start(const std::string& trackName) {
        if (!g_pTrackManager->FindRecord(trackName)) AddTrack(trackName);
        CTrackRecord& record = *g_pTrackManager->FindRecord(trackName);
        record.VideoRecord = 1;
        record.FrameRate = 4;
        recorder.Start(record);
        return record;
    }

    /// A frame whose grey is 20 times `level`.
    void Write(int level, float t) {
        const cv::Mat frame(48, 64, CV_8UC3, cv::Scalar::all(20 * level));
        recorder.WriteFrame(frame.data, frame.cols, frame.rows, t);
    }

    // Adding 10 rounds to the nearest level, so a grey of 40 that comes back as 47 gives 57 / 20 =
    // 2. A file that cannot be opened gives an empty list.
    static std::vector<int> LevelsIn(const fs::path& path) {
        CReelkin reader(path);
        std::vector<int> levels;
        if (!reader.StratCapture()) return levels;
        while (const std::uint8_t* frame = reader.GrabFrame()) levels.push_back((*frame + 10) / 20);
        return levels;
    }

    SteppedClock clock;
    RecordedNotices notices;
    TestStore store;
    CTestVideoRecorder recorder;
    fs::path today;
};

// A second with fewer than four frames is topped up with the next frame. Second 2 has frames 1 and
// 2, so 3 is written twice for it and once for its own second. Second 3 has none and is skipped,
// the five frames of second 4 are all kept, and Finish does not fill the last second.
TEST_F(Recorder, FillsUpShortSecondsWithTheNextFrame) {
    CTrackRecord& record = Start("A-动物 1-1");
    int level = 0;
    for (const float t : {2.5f, 2.9f, 4.0f, 4.1f, 4.2f, 4.3f, 4.4f, 5.0f}) Write(++level, t);
    recorder.Finish(record);
    EXPECT_EQ(record.VideoRecordFileName, today / "实验_A-动物 1-1.avi");
    EXPECT_THAT(LevelsIn(record.VideoRecordFileName), ElementsAre(1, 2, 3, 3, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(notices.Take(), testing::IsEmpty());
}

TEST_F(Recorder, OverlappingTestsShareAFileThatATestWithoutSamplesDoesNotKeepOpen) {
    CTrackRecord& stored = Start("A-动物 1-1");
    CTrackRecord& empty = Start("A-动物 2-1");
    CTrackRecord& last = Start("A-动物 3-1");
    Write(1, 0);
    recorder.Finish(empty);
    RunTest(stored, 0, 2);
    recorder.Finish(stored);
    ASSERT_TRUE(g_pTrackManager->SaveRecord(stored));
    EXPECT_TRUE(fs::exists(stored.VideoRecordFileName));
    Write(2, 0.25f);
    recorder.Finish(last);
    EXPECT_FALSE(empty.Tested);

    // The store is read afresh, since the record was saved before the last test finished and must
    // still lead to the file.
    ASSERT_TRUE(store.Reopen());
    const fs::path name = g_pTrackManager->FindRecord("A-动物 1-1")->VideoRecordFileName;
    EXPECT_EQ(name, today / "实验_A-动物 1-1_A-动物 2-1_A-动物 3-1.avi");
    EXPECT_THAT(LevelsIn(name), ElementsAre(1, 2));
}

// Slashes become underscores, so the name cannot climb out of the folder. The first fifteen track
// names alone take about 290 bytes in UTF-8, more than the 255 that common file systems allow, so
// both rounds come to the same cut name and the second file needs another.
TEST_F(Recorder, NamesStayInTheFolderFitTheFileSystemAndOverwriteNothing) {
    g_pExperiment->SetName("../../实验");
    std::vector<fs::path> names;
    for (const int level : {1, 2}) {
        std::vector<CTrackRecord*> records;
        for (int i = 1; i <= 16; ++i) {
            // The two rounds differ only where the name is cut off.
            const std::string name = i < 16 ? Format("对照组/动物 %d", i) : Format("%d", level);
            records.push_back(&Start(name));
        }
        Write(level, 0);
        for (CTrackRecord* record : records) recorder.Finish(*record);
        // Copied, because the next round reuses this record and replaces its file name.
        names.emplace_back(records[0]->VideoRecordFileName);
        EXPECT_EQ(names.back().parent_path(), today);
        EXPECT_THAT(names.back().filename(), StartsWith(".._.._实验_对照组_动物 1_对照组_动物 2"));
    }
    EXPECT_THAT(LevelsIn(names[0]), ElementsAre(1));
    EXPECT_THAT(LevelsIn(names[1]), ElementsAre(2));
}

TEST_F(Recorder, KeepsTheRealNameWhenTheMoveFailsAndSaysWhenItCannotStart) {
    CTrackRecord& record = Start("A-动物 1-1");
    Write(1, 0);
    // A plain file in place of the next day's folder makes the move in Finish fail.
    ASSERT_TRUE(WriteWholeFile(today.parent_path() / "11", "a file where tomorrow's folder goes"));
    clock.Advance(24 * 3600 * 1000);
    recorder.Finish(record);
    EXPECT_THAT(LevelsIn(record.VideoRecordFileName), ElementsAre(1));

    EXPECT_EQ(Start("A-动物 2-1").VideoRecord, 0);
    // Only the failed start gives a notice; the failed move before it gives none.
    EXPECT_THAT(notices.TakeTexts(), ElementsAre(StartsWith("无法创建录像文件")));
    EXPECT_TRUE(recorder.AllTracksDone());
}

// Noise hardly compresses, so 200 frames of 9216 bytes soon pass the limit. However many writes
// fail, one notice is expected.
TEST_F(Recorder, ReportsARecordingThatTheDiskHadNoRoomFor) {
    const FileSizeLimit full(20'000);
    CTrackRecord& record = Start("A-动物 1-1");
    cv::Mat noise(48, 64, CV_8UC3);
    for (int i = 0; i < 200; ++i) {
        cv::randu(noise, 0, 255);
        recorder.WriteFrame(noise.data, noise.cols, noise.rows, i * 0.25f);
    }
    recorder.Finish(record);
    EXPECT_THAT(notices.TakeTexts(), ElementsAre(StartsWith("录像文件不完整")));
}

}  // namespace
