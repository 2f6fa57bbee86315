// Replaying a path, and testing again on the recording.

#include <fstream>

#include <QLabel>
#include <opencv2/core.hpp>

#include "acquisition/track_replay.h"
#include "page_test.h"

namespace {

constexpr char kTrack[] = "A-动物 1-1";

// The replay draws a path in steps of 25 segments on a canvas of the given size. This test has no
// fixture, so it sets up the global platform itself and drops it at the end.
TEST(TrackReplay, TakesAStepForEach25SegmentsAndSkipsWhatIsOutside) {
    g_pPlatform = std::make_unique<CPlatform>();
    g_pPlatform->AddChannel(MakeCounted<CChannel>("通道1"));
    const Point inside{120, 120};
    const Point outside{300, 120};
    const auto run = [](std::vector<Point> points) {
        TrackReplay replay(std::move(points), "通道1", {320, 240});
        int steps = 0;
        // The limit of 100 steps keeps a replay that does not finish from hanging the test.
        for (; !replay.IsFinished() && steps < 100; ++steps) replay.Step();
        return std::pair(steps, replay.Canvas());
    };
    // 1000 points make 999 segments, and 999 / 25 rounds up to 40 steps.
    EXPECT_EQ(run(std::vector(1000, inside)).first, 40);

    const std::vector<Point> path{inside, {180, 120}, outside, outside, {180, 180}, {120, 180}};
    // The path has 5 segments, at most 8 with the stray points, so one step draws it all.
    for (int stray = 0; stray <= 3; ++stray) {
        std::vector<Point> points = path;
        points.insert(points.end(), stray, outside);
        const auto [steps, canvas] = run(points);
        const auto at = [&](Point point) { return canvas.at<cv::Vec3b>(point.y, point.x); };
        EXPECT_EQ(steps, 1);
        // Colours are in the order blue, green, red. The start is marked red, the lines are green
        // and the end is blue. (190, 120) lies on the way to an outside point and must stay white,
        // yet the end mark goes to the last point even when that is outside.
        EXPECT_EQ(at({118, 120}), cv::Vec3b(0, 0, 255));
        EXPECT_EQ(at({150, 120}), cv::Vec3b(0, 255, 0));
        EXPECT_EQ(at({150, 180}), cv::Vec3b(0, 255, 0));
        EXPECT_EQ(at({190, 120}), cv::Vec3b(255, 255, 255));
        EXPECT_EQ(at(points.back()), cv::Vec3b(255, 0, 0));
    }
    g_pPlatform.reset();
}

/// One recorded camera test of three seconds.
class Replay : public AcquisitionTest {
protected:
    // The messages of this first test are taken away here, so whatever the data page receives
    // later comes from the replay dialog. `first` keeps the stored result for comparison.
    Replay() {
        UseCamera(SmallScene(3));
        user->Play();
        StartAnimal(1);
        Advance(3000);
        user->StopPlay();
        first = ResultOf(kTrack);
        frame->TakeMessages(kDataPage);
    }

    static void Press(QDialog& dialog, std::initializer_list<const char*> names) {
        // The click goes near the left edge, where a radio button has its circle. The middle of a
        // wide one may lie beyond its text, where a click does nothing.
        for (const char* name : names) Click(Find(dialog, name), QPoint(8, 10));
    }

    /// The initials of the enabled ones: Play, Stop, Begin and End of the re-test.
    static std::string Buttons(const QDialog& dialog) {
        std::string enabled;
        for (int i = 0;
             const char* name : {"playButton", "stopButton", "startTestButton", "stopTestButton"}) {
            if (Find(dialog, name).isEnabled()) enabled += "PSBE"[i];
            ++i;
        }
        return enabled;
    }

    TrackResult first;
};

TEST_F(Replay, APathIsReplayedAfreshAndTheDialogStaysMeanwhile) {
    user->Replay(kTrack, [this](QDialog& dialog) {
        EXPECT_EQ(Find<QLabel>(dialog, "channelLabel").text(), "通道1");
        EXPECT_EQ(Buttons(dialog), "P");
        Press(dialog, {"playButton"});
        Advance(40);
        const QImage firstStep = VideoPicture(dialog);
        EXPECT_EQ(Buttons(dialog), "S");
        PressKey(dialog, Qt::Key_Escape);
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        // Escape and closing the window are refused one by one, which gives two notices.
        EXPECT_THAT(notices.TakeTexts(),
                    ElementsAre("正在回放轨迹或播放录像,请停止后再退出", testing::_));

        Advance(20000);
        EXPECT_EQ(Buttons(dialog), "P");
        // Three seconds at 15 frames a second give about 45 points, more than one step of 25
        // segments, so the finished path differs from its first step.
        EXPECT_NE(VideoPicture(dialog), firstStep);
        Press(dialog, {"playButton"});
        Advance(40);
        // The second replay has to start on a fresh canvas; lines left from the first would make
        // this picture differ.
        EXPECT_EQ(VideoPicture(dialog), firstStep);
        Press(dialog, {"stopButton"});
    });
    EXPECT_THAT(frame->TakeMessages(kDataPage), IsEmpty());
}

TEST_F(Replay, ARetestRunsPastTheTestLengthAndReplacesTheWholeResult) {
    g_pPlatform->EndDelay = 1;
    // A wrong rate is put into the record to show that the re-test takes the rate from the
    // recording and stores it: 15 again after reopening.
    Record(kTrack).FrameRate = 10;
    user->Replay(kTrack, [this](QDialog& dialog) {
        Press(dialog, {"recordingRadio", "playButton"});
        EXPECT_EQ(Buttons(dialog), "SB");
        // One second is played before the test begins, so the new result is 1 s shorter than the
        // first.
        Advance(1000);
        Press(dialog, {"startTestButton"});
        EXPECT_EQ(Buttons(dialog), "SE");
        Advance(4 * 66);
        // Two frames at 15 a second are 0.13 s; at the record's 10 they would read 0.20.
        EXPECT_EQ(Find<QLabel>(dialog, "durationLabel").text(), "0.13");
        // The two seconds left of the recording exceed the EndDelay of 1, so the test has to end
        // with the recording and not at the platform's length.
        Advance(3000);
        EXPECT_EQ(Buttons(dialog), "P");
    });
    EXPECT_THAT(frame->TakeMessages(kDataPage), ElementsAre("WM_TRACKS_CHANGED"));
    const TrackResult second = ResultOf(kTrack);
    EXPECT_NEAR(second.duration, first.duration - 1, 0.2);
    EXPECT_EQ(second.samples.back().t, second.duration);
    EXPECT_EQ(second.indicators.totalTime, second.duration);
    ASSERT_FALSE(second.runs.empty());
    // Windows are half a second long, so the last run may stop up to about that much before the
    // end. A shorter activity list shows that no values of the first test are left at its tail.
    EXPECT_GT(second.runs.back().end, second.duration - 0.6);
    EXPECT_LT(second.activity.size(), first.activity.size());

    Reopen();
    EXPECT_TRUE(ResultOf(kTrack) == second);
    EXPECT_EQ(Record(kTrack).FrameRate, 15);
    EXPECT_EQ(store.CountRows("TrackRecord"), 1);
}

TEST_F(Replay, ARetestWithoutSamplesLeavesTheEarlierResult) {
    Record(kTrack).FrameRate = 10;
    // Five seconds pass while the notice is on the screen, so the recording reaches its end
    // underneath it.
    notices.whileShown = [this](const Notice&) { Advance(5000); };
    user->Replay(kTrack, [this](QDialog& dialog) {
        // No time passes between these clicks, so the test is stopped before a frame can give it a
        // sample.
        Press(dialog, {"recordingRadio", "playButton", "startTestButton", "stopTestButton"});
        EXPECT_THAT(notices.TakeTexts(), ElementsAre(kNoSamples));
        EXPECT_EQ(Buttons(dialog), "P") << "the recording ended under the box";
        EXPECT_FALSE(IsBlank(VideoPicture(dialog)));
    });
    EXPECT_TRUE(ResultOf(kTrack) == first);
    EXPECT_EQ(Record(kTrack).FrameRate, 10);
    EXPECT_THAT(frame->TakeMessages(kDataPage), IsEmpty());
}

TEST_F(Replay, WhatCannotBePlayedOrTestedIsReported) {
    const std::string file = Record(kTrack).VideoRecordFileName;
    user->Replay(kTrack, [&](QDialog& dialog) {
        // The event's own recording is overwritten step by step: first a video of another size,
        // which plays but cannot be tested, then a file that is no video, then none at all. Each
        // step leads to one notice, in the order listed at the end.
        ASSERT_TRUE(Scene("sample", 0.2).WriteAvi(file));
        Press(dialog, {"recordingRadio", "playButton"});
        Advance(80);
        Press(dialog, {"startTestButton", "stopButton"});
        std::ofstream(file) << "no video";
        Press(dialog, {"playButton", "startTestButton", "stopButton"});
        std::filesystem::remove(file);
        Press(dialog, {"playButton"});
        Record(kTrack).VideoRecord = 0;
        Press(dialog, {"playButton"});
        // This has to come before the next statement, which removes the stored samples.
        EXPECT_TRUE(ResultOf(kTrack) == first);
        store.Execute("UPDATE TrackRecord SET TrackSet = NULL");
        Press(dialog, {"replayRadio", "playButton"});
        EXPECT_EQ(Buttons(dialog), "P");
    });
    EXPECT_THAT(notices.TakeTexts(),
                ElementsAre(kOtherSize, "打开视频失败", "录像文件已经移动,不在原目录下",
                            "该轨迹事件未录像", HasSubstr("动物运动轨迹记录不存在")));
}

}  // namespace
