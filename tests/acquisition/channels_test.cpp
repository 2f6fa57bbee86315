// Starting and ending tests, and what may happen meanwhile.

#include "imports/gavrolex/detectors.h"
#include "page_test.h"

namespace {

class Channels : public AcquisitionTest {
protected:
    Channels() {
        UseCamera(SmallScene(1));
        user->Play();
    }

    /// Lets every box that is no question stay up for a second, during which the test has to go on.
    void ExpectSamplesUnderBoxes(const CTrackRecord& running) {
        // The handler keeps a reference to `running`, so the record has to live as long as boxes
        // may come up.
        notices.whileShown = [this, &running](const Notice& notice) {
            if (notice.kind == NoticeKind::Question) return;
            const int before = SampleCount(running);
            Advance(1000);
            // A second at 15 frames brings about 15 samples. One may fall outside the interval,
            // hence 14.
            EXPECT_GE(SampleCount(running) - before, 14) << notice.text;
        };
    }
};

TEST_F(Channels, MenusShowWhatCanBeStartedAndStopped) {
    const CTrackRecord& running = StartAnimal(1);
    EXPECT_THAT(user->MenuOfButton("startAnalysisButton"), IsEmpty());
    user->Select("A-动物 2");
    EXPECT_THAT(user->MenuOfButton("startAnalysisButton"), IsEmpty());
    user->Select(user->AddTrack("A-动物 2"));
    // Brackets mark what cannot be chosen. Channel 1 is busy, so it can be stopped but not
    // started, and for channel 2 it is the other way round. The menus were empty above for a
    // running track and for an animal without a selected track.
    EXPECT_THAT(user->MenuOfButton("startAnalysisButton"), ElementsAre("[通道1]", "通道2"));
    EXPECT_THAT(user->MenuOfButton("stopAnalysisButton"), ElementsAre("通道1", "[通道2]"));

    Advance(500);
    // The first question gets a No, which leaves the test running, and the second a Yes, which
    // ends it. Both count as notices, hence the 2 below.
    notices.Answer({false, true});
    user->StopTest("通道1");
    EXPECT_TRUE(running.IsTesting());
    user->StopTest("通道1");
    EXPECT_EQ(notices.Take().size(), 2u);
    EXPECT_FALSE(g_bTestRunning);
    user->Select(running.TrackName);
    EXPECT_THAT(user->MenuOfButton("startAnalysisButton"), IsEmpty());
}

TEST_F(Channels, AChannelAddedToAnOpenedExperimentIsOfferedAndStoredWithItsTrack) {
    user->AddTrack("A-动物 1");
    g_nExperimentMode = ExperimentMode::Opened;
    // Copied before the channel that owns the outline is deleted. The new channel takes over the
    // same place in the picture, where there is an animal to follow.
    const Rect contour = g_pPlatform->GetChannel(0)->GetOutline()->GetFrame();
    g_pPlatform->DeleteChannel("通道1");
    auto added = MakeCounted<CChannel>("通道7");
    added->SetOutline(
        MakeCounted<CRectShape>(contour.left, contour.top, contour.right, contour.bottom));
    g_pPlatform->AddChannel(added);
    // 通道1 is flagged as new although it is gone from the platform, and the menu must not offer it
    // all the same.
    for (const char* name : {"通道1", "通道7"})
        g_pChangeRegister->AddFlags(name, CHANNEL_DIRTY_NEW);

    user->Select("A-动物 1-1");
    EXPECT_THAT(user->MenuOfButton("startAnalysisButton"), ElementsAre("通道2", "通道7"));
    user->StartTest("A-动物 1-1", "通道7");
    Advance(500);
    user->StopPlay();
    Reopen();
    EXPECT_EQ(ResultOf("A-动物 1-1").channel, "通道7");
}

TEST_F(Channels, ATestWithoutSamplesHaltsNoOtherAndCanBeStartedAgain) {
    // The delay is in seconds. The first test ends by itself at 4, while the second, begun at 3.5,
    // would last until 7.5 and so is still running at the last check.
    g_pPlatform->EndDelay = 4;
    // Without its channel in the detector, the first test gets no samples.
    g_pTestDetector->DeleteChannel("通道1");
    const CTrackRecord& empty = StartAnimal(1);
    Advance(3500);
    ExpectSamplesUnderBoxes(StartAnimal(2));
    Advance(1000);
    EXPECT_THAT(notices.TakeTexts(), ElementsAre(kNoSamples));
    EXPECT_EQ(user->Tree().GetItemLook(empty.TrackName), LookState::Normal);

    user->StartTest(empty.TrackName, "通道1");
    user->StopTest("通道1");
    // The wildcard stands for the question that StopTest raises before the test ends.
    EXPECT_THAT(notices.TakeTexts(), ElementsAre(testing::_, kNoSamples));
    EXPECT_EQ(store.CountRows("TrackRecord"), 0);
    EXPECT_TRUE(g_bTestRunning);
}

TEST_F(Channels, ATestThatCannotBeStoredHaltsNoOtherAndWaitsForSave) {
    const CTrackRecord& first = StartAnimal(1);
    ExpectSamplesUnderBoxes(StartAnimal(2));
    Advance(1000);
    store.FailWrites("TrackAnalyze");
    // Cleared, so that the flag found after the failure can come from nothing but the refused
    // write.
    g_nExperimentDirty = 0;
    user->StopTest("通道1");
    EXPECT_THAT(notices.TakeTexts(),
                ElementsAre(testing::_, HasSubstr("异常"), HasSubstr("A-动物 1-1 的测试数据未能")));
    EXPECT_EQ(g_nExperimentDirty, EXPERIMENT_DIRTY_TRACKS);
    // The write was refused, so this result comes from memory. At the end it has to equal the one
    // loaded after Reopen.
    const TrackResult result = ResultOf(first.TrackName);
    ASSERT_FALSE(result.samples.empty());

    store.AllowWrites("TrackAnalyze");
    // The channel of the failed test is used again, so the waiting result has to survive a new
    // test in the same place.
    user->StartTest(user->AddTrack("A-动物 3"), "通道1");
    Advance(500);
    EXPECT_TRUE(g_pTrackManager->SaveNewRecords());
    user->StopPlay();
    Reopen();
    EXPECT_TRUE(ResultOf("A-动物 1-1") == result);
}

TEST_F(Channels, StopPlayStoresEveryTestBeforeAnyBox) {
    g_pTestDetector->DeleteChannel("通道1");
    StartAnimal(1);
    const CTrackRecord& second = StartAnimal(2);
    Advance(500);
    notices.whileShown = [&](const Notice&) {
        // One row, because the first test has no samples to store. By the time of the first box
        // the second one is stored, its recording can be opened and no test is running.
        EXPECT_EQ(store.CountRows("TrackAnalyze"), 1);
        EXPECT_TRUE(CReelkin(second.VideoRecordFileName).StratCapture());
        EXPECT_FALSE(g_bTestRunning);
    };
    user->StopPlay();
    EXPECT_THAT(notices.TakeTexts(), ElementsAre(kNoSamples));
    // Time goes on after the stop, so a late tick that still painted a frame would show here.
    Advance(500);
    EXPECT_TRUE(IsBlank(VideoPicture(*frame)));
}

TEST_F(Channels, ATestOrThePlayMayEndUnderAQuestionOrAMenu) {
    g_pPlatform->EndDelay = 1;
    // Takes any arguments, because the handler for notices gets one and the handler for menus gets
    // none.
    const auto letTimePass = [this](auto&&...) { Advance(3000); };
    StartAnimal(1);
    notices.whileShown = letTimePass;
    user->StopTest("通道1");
    // The test lasts one second and the question stays for three, so the test is over before the
    // Yes arrives. That answer must not bring up a second box.
    EXPECT_EQ(notices.Take().size(), 1u);

    StartAnimal(2);
    choosers.whileMenuShown = letTimePass;
    user->StopTest("通道2");
    EXPECT_EQ(store.CountRows("TrackAnalyze"), 2);
    // The duration is the delay of 1 and not the 3 seconds under the menu. The tolerance is about
    // one frame, 1/15 s.
    EXPECT_NEAR(ResultOf("A-动物 2-1").duration, 1, 0.07);

    const std::string late = user->AddTrack("A-动物 3");
    // The play ends while the channel menu is open, so the choice made in it must start nothing.
    camera->Unplug();
    user->StartTest(late, "通道1");
    EXPECT_FALSE(Record(late).IsTesting());
}

TEST_F(Channels, SavingDeletingAndEditingGroupsLeaveARunningTestWhole) {
    const std::string older = StartAnimal(1).TrackName;
    Advance(500);
    user->StopTest("通道1");
    const CTrackRecord& running = StartAnimal(1);
    Advance(2000);
    const auto soFar = running.GetArrays()->samples.GetData();
    // A copy, as the running test goes on adding samples.
    const std::vector<FrameSample> beginning(soFar.begin(), soFar.end());

    EXPECT_TRUE(StoreCurrentPlatform() && g_pTrackManager->SaveNewRecords());
    user->Select(older);
    user->DeleteTrack(older);
    g_pAnimalGroups->SetGroup(1, "B", 2, {});
    SendMessage(g_pAcquisitionTab, WM_DESIGN_CHANGED{});
    EXPECT_EQ(user->Tree().GetItemLook(running.TrackName), LookState::Running);
    user->Select(running.TrackName);
    EXPECT_THAT(user->MenuOfButton("startAnalysisButton"), IsEmpty());
    Advance(1000);
    user->StopPlay();
    EXPECT_EQ(notices.Take().size(), 2u);

    Reopen();
    TrackResult result = ResultOf("A-动物 1-2");
    EXPECT_NEAR(result.duration, 3, 0.2);
    ASSERT_FALSE(result.runs.empty());
    EXPECT_LT(result.runs.front().start, 0.1);
    // Cut to the length of the earlier copy, since the last second added more. What was recorded
    // before the edits must have stayed the same.
    result.samples.resize(beginning.size());
    EXPECT_TRUE(result.samples == beginning);
    // The older test had a row too, which went with its track.
    EXPECT_EQ(store.CountRows("TrackAnalyze"), 1);
}

TEST_F(Channels, ChangedThresholdsReachARunningTest) {
    const CTrackRecord& record = StartAnimal(1);
    const CStateAnalyzer& analyzer = *g_pTrackManager->FindAnalyzer(record.TrackName);
    g_pPlatform->TotalActivityThresh = 200;
    Advance(3000);
    // The changed threshold sits in the platform, but the running analyzer goes on with the old
    // one until the message below is sent.
    EXPECT_NE(analyzer.GetCurrentState(), State::Floating);
    SendMessage(g_pAcquisitionTab, WM_PLATFORM_PARAMS_CHANGED{});
    Advance(3000);
    EXPECT_EQ(analyzer.GetCurrentState(), State::Floating);
}

}  // namespace
