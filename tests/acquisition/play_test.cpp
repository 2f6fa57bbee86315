// Sources, frames and the results that they lead to.

#include <QCheckBox>
#include <QComboBox>
#include <opencv2/core.hpp>

#include "acquisition/frame_source.h"
#include "controls/page_parts.h"
#include "imports/gavrolex/detectors.h"
#include "page_test.h"
#include "scoring/video_scoring.h"

namespace {

using Play = AcquisitionTest;

// The suffix "-1" belongs to an animal's first event, so this names the right record only while
// each animal has been given a single event.
std::string TrackOf(int animal) {
    return AnimalNameOf("A", animal) + "-1";
}

// The page's platform is set aside while the scoring runs, then put back over whatever the scoring
// left in the global. Callers pass a path held by that same platform; this works because only the
// ownership moves and the object stays alive in `current`.
std::vector<ChannelScore> Score(const Scene& scene, const std::string& video) {
    auto current = std::move(g_pPlatform);
    auto scores = ScoreVideo(video, ParseSetup(scene.SetupText()));
    g_pPlatform = std::move(current);
    return scores;
}

// The check for emptiness comes first because two results without samples would compare equal and
// prove nothing.
void ExpectStored(const std::string& track, const ChannelScore& score) {
    const TrackResult stored = ResultOf(track);
    EXPECT_FALSE(stored.samples.empty()) << track;
    EXPECT_TRUE(stored.samples == score.samples) << track;
    EXPECT_EQ(stored.runs, score.runs) << track;
    EXPECT_EQ(stored.indicators, score.indicators) << track;
}

TEST_F(Play, SixteenTestsAreStoredAsTheScoringProgramScoresThem) {
    const Scene scene("sixteen", 3);
    UseFile(scene);
    const auto scores = Score(scene, g_pPlatform->VideoFilePath);

    user->Play();
    EXPECT_EQ(user->LabelText("sourceNameLabel"), "场景.avi");
    EXPECT_FALSE(Find<QCheckBox>(*frame, "recordCheck").isChecked());
    // The box is ticked here although a file is playing; the records below must still say
    // VideoRecord 0, since a file is not recorded again.
    Find<QCheckBox>(*frame, "recordCheck").setChecked(true);
    for (int animal = 1; animal <= kMaxChannels; ++animal) StartAnimal(animal);
    // The scene lasts 3 s at 40 ms a frame, which makes 75 frames. After the 75th tick the tests
    // still run; only the next tick finds no frame and ends them.
    Advance(75 * 40);
    EXPECT_TRUE(g_bTestRunning);
    Advance(40);
    EXPECT_FALSE(g_bTestRunning);
    EXPECT_EQ(frame->TakeMessages(kDataPage), std::vector<std::string>(16, "WM_TRACKS_CHANGED"));
    EXPECT_TRUE(IsBlank(VideoPicture(*frame)));

    // The first pass checks the records as the tests left them, the second what comes back from
    // the store after reopening. `scores` counts from 0 and animals from 1, hence the shift by
    // one.
    for (const bool restarted : {false, true}) {
        if (restarted) Reopen();
        for (int animal = 1; animal <= kMaxChannels; ++animal) {
            const CTrackRecord& record = Record(TrackOf(animal));
            ExpectStored(record.TrackName, scores[animal - 1]);
            EXPECT_EQ(record.GetChannelName(), ChannelNameOf(animal));
            EXPECT_EQ(record.TrackRecordID, animal);
            EXPECT_EQ(record.VideoRecord, 0);
            EXPECT_EQ(user->Tree().GetItemLook(record.TrackName), LookState::Tested);
        }
    }
}

// An hour at 15 frames a second is 54,000 steps. Adding a rounded 1/15 each time would let the
// error pile up past the 0.001 s allowed here. Only the time is advanced and no frame is read, so
// a file of 0.2 s is enough.
TEST_F(Play, AFilesTimeDoesNotDriftOverAnHour) {
    UseFile(SmallScene(0.2));
    const auto source = OpenVideoFileSource(g_pPlatform->VideoFilePath);
    for (int frames = 0; frames < 3600 * 15; ++frames) source->AdvanceTime();
    EXPECT_NEAR(source->TestTime(), 3600, 0.001);
}

// Three plays fail in turn: without a platform, with a platform but no camera, and with a file
// that does not exist. The label names the source that was tried even though opening it failed,
// and the notices must come in this order.
TEST_F(Play, FailuresAreReportedAndLeaveNothingPlaying) {
    user->Play();
    UsePlatform(SmallScene(1));
    user->Play();
    EXPECT_EQ(user->LabelText("sourceNameLabel"), "摄像机");
    g_pPlatform->VideoSourceType = kFileSource;
    g_pPlatform->VideoFilePath = "D:\\录像\\没有.avi";
    user->Play();
    EXPECT_EQ(user->LabelText("sourceNameLabel"), "没有.avi");
    EXPECT_THAT(notices.Take(),
                ElementsAre(Notice{NoticeKind::Warning, "请先完成实验平台设置!", "开始播放"},
                            Notice{NoticeKind::Warning, "打开摄像机失败", "打开摄像机"},
                            Notice{NoticeKind::Warning, "打开视频失败", "打开视频"}));
    EXPECT_FALSE(Find<ImageButton>(*frame, "playButton").IsDimmed());
    EXPECT_THAT(user->MenuOfButton("stopAnalysisButton"), IsEmpty());
}

TEST_F(Play, OverlappingCameraTestsShareOneRecordingWithoutLabelsAndSurviveUnplugging) {
    // A still picture: both animals float, and every recorded frame has to be this one.
    const Scene still = SmallScene(1.0 / 15 + 0.001);
    ASSERT_EQ(still.FrameCount(), 1);
    UseCamera(still);
    user->Play();
    Click(Find(*frame, "showPlatformButton"));
    Advance(66);
    // Taken after one tick and before a test starts, as the picture without labels. Once tests run
    // the window must differ from it, while the recorded frames further down must not.
    const QImage unlabelled = VideoPicture(*frame);
    StartAnimal(1);
    Advance(1000);
    StartAnimal(2);
    Advance(2000);
    EXPECT_NE(VideoPicture(*frame), unlabelled);
    user->StopTest("通道1");
    EXPECT_THAT(
        notices.Take(),
        ElementsAre(Notice{NoticeKind::Question, "通道1 是否停止测试并分析轨迹数据?", "停止测试"}));
    camera->Unplug();
    // The silence has to outlast the time that a camera is given before it counts as gone; until
    // then the test of channel 2 goes on with the last picture.
    Advance(2200);
    EXPECT_FALSE(g_bTestRunning);

    Reopen();
    const std::filesystem::path file = Record(TrackOf(1)).VideoRecordFileName;
    EXPECT_EQ(file.filename(), "实验_A-动物 1-1_A-动物 2-1.avi");
    EXPECT_EQ(Record(TrackOf(2)).VideoRecordFileName, file);
    // Animal 1 ran for 1000 + 2000 ms, so 3 s. Animal 2 began 1 s later and its samples count only
    // up to the unplugging, which leaves 2 s.
    EXPECT_NEAR(ResultOf(TrackOf(1)).duration, 3, 0.2);
    // Its last two seconds were of a frozen picture.
    EXPECT_NEAR(ResultOf(TrackOf(2)).duration, 2, 0.2);

    CReelkin reader(file);
    ASSERT_TRUE(reader.StratCapture());
    EXPECT_EQ(reader.GetFrameRate(), 15);
    int frames = 0;
    while (std::uint8_t* bytes = reader.GrabFrame()) {
        const cv::Mat recorded(still.Height(), still.Width(), CV_8UC3, bytes);
        // NORM_INF is the largest single difference over all pixels and colours, so even a small
        // label in a frame would show, where a mean would hide it. The matrix only wraps the
        // reader's bytes, so it has to be used before the next grab.
        EXPECT_LT(cv::norm(recorded, still.Frame(0), cv::NORM_INF), 80) << frames;
        ++frames;
    }
    // The shared file runs from the first test's start to the end of the last: 3 s of live
    // pictures and about 2 s of the frozen one, at 15 frames a second.
    EXPECT_NEAR(frames, 5 * 15, 4);
}

TEST_F(Play, TheSidePanelFollowsTheChosenTest) {
    UseFile(SmallScene(2));
    g_pAnimalGroups->SetGroup(1, "WT-saline 2", 12, {});
    SendMessage(g_pAcquisitionTab, WM_DESIGN_CHANGED{});
    const auto panel = [this] {
        return std::vector{user->LabelText("groupLabel"), user->LabelText("animalNumberLabel"),
                           user->LabelText("startTimeLabel"), user->LabelText("durationLabel")};
    };
    user->Play();
    user->StartTest(user->AddTrack("WT-saline 2-动物 12"), "通道2");
    Advance(3 * 66);
    const CTrackRecord& second = StartAnimal(1);
    Advance(14 * 66);
    // Channel 2's test, started first, is the one shown at first. Its start, 0.07, is 1/15 s: a
    // test begins with a frame later than the moment it was asked for, not with the current one.
    EXPECT_THAT(panel(), ElementsAre("WT-saline 2", "12", "0.07", "1.00"));

    PressKey(Find(*frame, "channelCombo"), Qt::Key_Down);
    Advance(66);
    // Three ticks after the first test the second begins at 4/15 = 0.27 s. The frame now shown is
    // at 17/15 s, so the duration is 13/15 = 0.87.
    EXPECT_THAT(panel(), ElementsAre("A", "1", "0.27", "0.87"));
    EXPECT_EQ(user->LabelText("xLabel"), std::to_string(second.GetArrays()->samples.Last().x));

    g_pTestDetector->DeleteChannel("通道1");
    Advance(66);
    // Without its channel in the detector the test still runs, so the duration grows by one frame
    // to 14/15 = 0.93, but there is no position to show.
    EXPECT_THAT(panel(), ElementsAre("A", "1", "0.27", "0.93"));
    EXPECT_EQ(user->LabelText("xLabel"), "");

    user->StopPlay();
    EXPECT_THAT(panel(), ElementsAre("", "", "", ""));
    EXPECT_EQ(Find<QComboBox>(*frame, "channelCombo").count(), 0);
}

TEST_F(Play, ARecordDescribesWhatReallyPlayedAndNothingOfAnEarlierTest) {
    const Scene scene = SmallScene(1);
    UseCamera(scene);
    const std::string file = store.folder / "a.avi";
    ASSERT_TRUE(scene.WriteAvi(file));
    // The platform is changed between Play and StartTest, so a record filled from the platform
    // instead of from the open source would show `laterType` and "other.avi".
    const auto test = [&](int playedType, int laterType) {
        g_pPlatform->VideoSourceType = playedType;
        g_pPlatform->VideoFilePath = file;
        user->Play();
        g_pPlatform->VideoSourceType = laterType;
        g_pPlatform->VideoFilePath = "other.avi";
        user->StartTest(TrackOf(1), "通道1");
        Advance(500);
        user->StopPlay();
        const CTrackRecord& record = Record(TrackOf(1));
        // The tuple holds copies, taken before DeleteTrack changes the record that the next call
        // uses again.
        const std::tuple facts(record.VideoSourceType, record.VideoSourcePath, record.VideoRecord,
                               record.VideoRecordFileName.empty());
        user->DeleteTrack(TrackOf(1));
        notices.Take();
        return facts;
    };
    user->AddTrack("A-动物 1");
    // The order of the three calls matters, as they share one event. The last must show neither
    // the recording of the first nor the path of the second.
    EXPECT_EQ(test(kCameraSource, kFileSource), std::tuple(kCameraSource, "", 1, false));
    EXPECT_EQ(test(kFileSource, kCameraSource), std::tuple(kFileSource, file, 0, true));
    EXPECT_EQ(test(kCameraSource, kCameraSource), std::tuple(kCameraSource, "", 0, true));
}

TEST_F(Play, AFileOfAnotherSizePlaysButIsNotTestedAndThePlatformMayGo) {
    UseFile(SmallScene(1));
    g_pPlatform->VideoWidth = 640;
    g_pPlatform->Arithmetic = kNonUniformBackground;
    user->Play();
    EXPECT_FALSE(StartAnimal(1).IsTesting());
    user->ChooseOnButton("resampleButton", "通道1");
    // One notice comes from the refused test and one from the refused resample; playing itself
    // raises none.
    EXPECT_THAT(notices.TakeTexts(), ElementsAre(kOtherSize, kOtherSize));
    Advance(66);
    EXPECT_FALSE(IsBlank(VideoPicture(*frame)));

    // The platform and the detector go while the file is still playing, so the following ticks
    // have to cope with neither being there.
    g_pPlatform.reset();
    g_pTestDetector.reset();
    Advance(200);
    EXPECT_THAT(user->MenuOfButton("resampleButton"), IsEmpty());

    g_TabFramework.SetActiveTab(g_pPlatformTab);
    UsePlatform(Scene("sample", 1));
    g_TabFramework.SetActiveTab(g_pAcquisitionTab);
    EXPECT_TRUE(
        Find<CMyVideoDisplayWindow>(*frame, "videoWindow").FindShape("通道4", kOutlineName));
}

TEST_F(Play, AResampleSkipsAFrameWithoutDisturbingOtherChannels) {
    const Scene scene("cluttered", 1);
    UseFile(scene);
    const std::vector<FrameSample> whole = Score(scene, g_pPlatform->VideoFilePath)[0].samples;
    // The bytes are copied because a resample replaces the channel's background, and a view of it
    // could not serve as the earlier state. The index counts from 0, so 1 is "通道2".
    const auto background = [](int channel) {
        const auto bytes = g_pPlatform->GetChannel(channel)->GetBackground();
        return std::vector(bytes.begin(), bytes.end());
    };
    const auto first = background(1);

    user->Play();
    const CTrackRecord& record = StartAnimal(1);
    Advance(10 * 40);
    const int taken = SampleCount(record);
    user->ChooseOnButton("resampleButton", "通道2");
    EXPECT_TRUE(background(1) != first && background(1).size() == first.size());
    EXPECT_TRUE(background(0) == first);
    Advance(40);
    const FrameSample next = record.GetArrays()->samples.Last();
    // The resample uses up one frame of the file but no time of the test. The next sample
    // therefore has the time of whole[taken] and the picture of whole[taken + 1].
    EXPECT_EQ(next.t, whole[taken].t);
    EXPECT_NEAR(next.activity, whole[taken + 1].activity, whole[taken + 1].activity / 5);

    // Ten ticks, one resample, one tick and these 13 use 25 frames, all that one second of video
    // holds. The next resample finds no picture and has to keep the old background.
    Advance(13 * 40);
    user->ChooseOnButton("resampleButton", "通道1");
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("未能取得视频图像,背景保持不变"));
    EXPECT_TRUE(background(0) == first);

    g_pPlatform->Arithmetic = kUniformBackground;
    EXPECT_THAT(user->MenuOfButton("resampleButton"), ElementsAre("[通道1]", "[通道2]"));
}

TEST_F(Play, ASourceThatStartsAgainIsNotComparedWithItsLastFrame) {
    UseFile(SmallScene(2));
    user->Play();
    Advance(3000);
    // With this delay the very first frame becomes a sample.
    g_pPlatform->StartDelay = -1;
    user->Play();
    const CTrackRecord& record = StartAnimal(1);
    Advance(66);
    ASSERT_EQ(SampleCount(record), 1);
    // Activity comes from the change since the preceding frame, and a source that has just started
    // has none. The last frame of the earlier play, if kept, would give a value other than 0.
    EXPECT_EQ(record.GetArrays()->samples.Last().activity, 0);
}

}  // namespace
