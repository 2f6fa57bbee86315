/*
 * Takes made-up targets through whole tests, without any video. The session manager turns each
 * target into a sample, the analyzer builds runs and indicators from the samples as they come, and
 * the same samples can be analysed again later, whole or by time segment. Channels and thresholds
 * come from the global platform, which the fixture sets up for each test. A session goes from
 * start through feeding to an explicit stop, and the stop decides whether the result replaces an
 * earlier one.
 */
#include <gmock/gmock.h>

#include "analysis/preview_classifier.h"
#include "analysis/segment_analyzer.h"
#include "analysis/test_sessions.h"
#include "support/recorded_notices.h"
#include "support/stepped_clock.h"

namespace {

using enum State;
using testing::ElementsAre;

/// An animal that is in the given state by the default thresholds. Channel i is at x = 150 + 200i.
GX_MouseTarget Animal(State state, int frame, int channel = 0) {
    // The area changes between 1000 and 900, a step of 100 / 1000 = 0.1 that stays under the cap
    // on area changes. For a struggling animal the upper area moves the opposite way, and for the
    // others it stands still.
    const int area = state == Floating ? 1000 : 1000 - 100 * (frame % 2);
    const int upArea = state == Struggling ? 1900 - area : 1000;
    const float activity = state == Floating ? 0 : 0.25f;
    return {150 + 200 * channel, 150, area, activity, upArea, activity, area, activity};
}

class Tracks : public testing::Test {
protected:
    Tracks() {
        g_pPlatform = std::make_unique<CPlatform>();
        for (int i = 0; i < 2; ++i) {
            // The channels are "通道1" and "通道3" at the indexes 0 and 1, so a mix-up of name and
            // index shows. Each outline is moved by 200, to where Animal places its target.
            const auto channel = MakeCounted<CChannel>(ChannelNameOf(2 * i + 1));
            channel->GetOutline()->Move(200 * i, 0);
            g_pPlatform->AddChannel(channel);
        }
    }
    ~Tracks() override { g_pPlatform.reset(); }

    /// Starts a test on the first channel that takes a target at time 0 as its first sample.
    void Start(int frameRate) {
        record.FrameRate = frameRate;
        frame = 0;
        // A test begins at the first time later than the one given here, so 0 would leave out the
        // first frame.
        ASSERT_TRUE(sessions.StartSession(0, record, analyzer, -1));
    }

    void Play(State state, int frames) {
        // `frame` runs on from call to call, so several calls make one unbroken test.
        for (const int end = frame + frames; frame < end; ++frame) {
            last = sessions.Feed(FileFrameTime(frame, record.FrameRate), Animal(state, frame));
        }
    }

    /// Floats for 4 s, struggles for 3 s and swims for 5 s; windows end at 0.375 s, 0.875 s, ...
    void RunTwelveSeconds() {
        Start(8);
        Play(Floating, 32);
        Play(Struggling, 24);
        // There are 41 frames and not 40, so that the last, number 96, falls on exactly 12 s.
        Play(Swimming, 41);
        ASSERT_TRUE(sessions.StopSession(0)->hasSamples);
    }

    /// One frame through all tests; gives the channels that have reached their length.
    std::vector<int> Frame(float t, std::vector<GX_MouseTarget> targets = {}) {
        std::vector<int> ended;
        // The manager only reports a channel that has reached its length; ending the test is left
        // to the caller. An empty list of targets stands for a frame in which nothing was found.
        sessions.FeedFrame(
            t, targets, [](auto&&...) {}, [&](int channel) { ended.push_back(channel); });
        return ended;
    }

    std::vector<StateRun> Runs() const {
        const auto runs = record.GetArrays()->runs.GetData();
        return {runs.begin(), runs.end()};
    }

    SteppedClock clock;
    RecordedNotices notices;
    // The sessions work on this record and this analyzer, so both are declared before them and
    // destroyed after them.
    CTrackRecord record{"A-动物 1"};
    CStateAnalyzer analyzer;
    CTestSessionManager sessions;
    int frame = 0;
    std::optional<SessionFeedResult> last;
};

TEST_F(Tracks, TargetsBecomeRunsAndIndicatorsLiveAndAgainFromTheSamples) {
    RunTwelveSeconds();
    EXPECT_EQ(last->state, Swimming);
    for (const char* pass : {"live", "again"}) {
        SCOPED_TRACE(pass);
        EXPECT_THAT(Runs(),
                    ElementsAre(StateRun{0, 3.875f, Floating}, StateRun{3.875f, 6.875f, Struggling},
                                StateRun{6.875f, 11.875f, Swimming}));
        // The states are in the order swimming, floating, struggling. The last window ends at
        // 11.875 s, and the 0.125 s up to 12 go to the longest state: 5 + 0.125 for swimming.
        const Indicators expected{12, 0, {{{5.125f, 1, 6.875f}, {3.875f, 1, 0}, {3, 1, 3.875f}}}};
        EXPECT_EQ(analyzer.GetIndicators(), expected);
        // Two windows a second, each of the running sums 0.25, 0.5, 0.75 and 1, over 8 frames.
        EXPECT_EQ(record.GetArrays()->activity.GetData()[5], 0.625f);
        EXPECT_EQ(record.GetArrays()->activity.GetCount(), 12);
        ASSERT_TRUE(analyzer.Reanalyze(record));
    }

    g_pPlatform->TotalActivityThresh = 30;
    analyzer.Reanalyze(record);
    // The swimmer's activity of 0.25 is under the new limit, so the whole test floats, and
    // swimming, which no longer occurs, gets the full 12 s as its latency.
    EXPECT_EQ(analyzer.GetIndicators()[Floating].duration, 12);
    EXPECT_EQ(analyzer.GetIndicators()[Swimming].latency, 12);
}

TEST_F(Tracks, WindowsHoldHalfTheFrameRateTruncatedButAreDividedByTheExactHalf) {
    // Seven activities of 0.25 over 7.5 are 0.233; over 7 they would pass the threshold.
    g_pPlatform->TotalActivityThresh = 24;
    Start(15);
    Play(Swimming, 15);
    EXPECT_THAT(Runs(), ElementsAre(StateRun{0, FileFrameTime(13, 15), Floating}));

    g_pPlatform->TotalActivityThresh = 23;
    // The running session keeps the thresholds it began with until it is told to read them again.
    // With 23 the average of 0.233 is above the limit.
    sessions.ReloadThresholds();
    Play(Swimming, 20);
    EXPECT_EQ(last->state, Swimming);
}

TEST_F(Tracks, AFrameRateOfOneGivesWindowsOfOneSample) {
    Start(1);
    Play(Floating, 4);
    Play(Swimming, 4);
    // Half of 1 truncates to 0, which would never fill a window, so one sample is the least. The
    // eighth frame, at 7 s, then closes a window of its own.
    EXPECT_EQ(Runs().back().end, 7);
    EXPECT_EQ(Runs().back().state, Swimming);
}

TEST_F(Tracks, ATestStartsAfterItsDelayAndEndsAtItsLength) {
    g_pPlatform->StartDelay = 5;
    g_pPlatform->EndDelay = 3;
    CTrackRecord unseen("A-动物 2");
    CStateAnalyzer unseenAnalyzer;
    sessions.StartSession(0, record, analyzer, 10);
    sessions.StartSession(1, unseen, unseenAnalyzer, 10);

    GX_MouseTarget target{150, 150, 70000, 0.5f, 2, 0.25f, 3, 0.125f};
    // Start time 10 and delay 5 give 15, and the test begins only after that, so this frame is
    // still ignored.
    Frame(15, {target});
    EXPECT_TRUE(record.IsEmpty());
    Frame(16, {target});
    // Times are counted from the start at 16. The area is kept in 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(record.GetArrays()->samples.Last(),
              (FrameSample{0, 150, 150, 4464, 0, 0.5f, 2, 0, 0.25f, 3, 0, 0.125f}));
    EXPECT_EQ(record.TrackDate, "2014-07-10 09:05:03");
    EXPECT_EQ(unseen.StartTime, 16);

    target.x += 3;
    target.y += 4;
    EXPECT_THAT(Frame(19, {target}), ElementsAre(0));
    EXPECT_TRUE(sessions.StopSession(0)->hasSamples);
    EXPECT_EQ(record.TrackDuration, 3);
    // The target moved by 3 and 4, so the distance is 5.
    EXPECT_EQ(analyzer.GetIndicators().distance, 5);

    EXPECT_THAT(Frame(19.5f, {target}), ElementsAre(1));
    EXPECT_FALSE(sessions.StopSession(1)->hasSamples);
    EXPECT_FALSE(unseen.Tested);
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("该通道下动物轨迹数据为空, 请重做实验!"));
    // A second stop finds no session and gives an empty result.
    EXPECT_FALSE(sessions.StopSession(1));
}

TEST_F(Tracks, ASecondStartIsRefusedBeforeItTouchesTheRunningTest) {
    Start(8);
    Play(Floating, 10);
    CTrackRecord other("A-动物 2");
    CStateAnalyzer otherAnalyzer;
    EXPECT_FALSE(sessions.StartSession(0, other, otherAnalyzer, 0));
    // Another manager is refused as well, so the running test has to be known outside the manager
    // that started it. The remaining refusals are a record already in use, a channel that does not
    // exist, and a new analysis during the test.
    EXPECT_FALSE(CTestSessionManager().StartSession(0, other, otherAnalyzer, 0));
    EXPECT_FALSE(sessions.StartSession(1, record, analyzer, 0));
    EXPECT_FALSE(sessions.StartSession(2, other, otherAnalyzer, 0));
    EXPECT_FALSE(analyzer.Reanalyze(record));
    EXPECT_EQ(record.GetArrays()->samples.GetCount(), 10);
    EXPECT_EQ(other.GetChannelName(), "");
}

TEST_F(Tracks, ARetestWithoutSamplesLeavesTheEarlierResult) {
    RunTwelveSeconds();
    const auto before = std::tuple(analyzer.GetIndicators(), record.TrackDate, Runs());
    // A minute passes so that a date written by the second test would differ from the first.
    clock.Advance(60'000);
    Start(8);
    Frame(1);
    EXPECT_FALSE(sessions.StopSession(0)->hasSamples);
    EXPECT_TRUE(record.Tested);
    EXPECT_EQ(std::tuple(analyzer.GetIndicators(), record.TrackDate, Runs()), before);
}

TEST_F(Tracks, SegmentsAreAnalysedOnTheirOwnSamples) {
    RunTwelveSeconds();
    const std::vector<StateRun> runs = Runs();
    g_pPlatform->AddTimeSegment("middle", 5, 9);
    g_pPlatform->AddTimeSegment("over the end", 10, 20);
    g_pPlatform->AddTimeSegment("backwards", 9, 5);
    // These segments begin at the time of the last sample, and a segment takes only later ones, so
    // they are empty.
    for (int i = 0; i < 22; ++i) g_pPlatform->AddTimeSegment(std::to_string(i), 12, 20);

    CSegmentAnalyzer segments(*g_pPlatform);
    segments.SetTarget(record, analyzer);
    ASSERT_TRUE(segments.Run());
    const auto& results = segments.GetResults();
    ASSERT_EQ(results.size(), 25u);
    // The first sample after 5 s is at 5.125. Struggling lasts from there to 6.875, which is 1.75,
    // and swimming gets the rest of the 4 s.
    EXPECT_EQ(results[0],
              (Indicators{0, 0, {{{2.25f, 1, 6.875f}, {0, 0, 0}, {1.75f, 1, 5.125f}}}}));
    // The test ends at 12 s, yet the segment counts with its full length of 10 s, which goes to
    // the only state in it.
    EXPECT_EQ(results[1][Swimming], (StateIndicators{10, 1, 10.125f}));
    // Without samples the durations are 0, but the latencies still come from the whole test. The
    // segment with its ends reversed gives the same.
    EXPECT_EQ(results[24], (Indicators{0, 0, {{{0, 0, 6.875f}, {0, 0, 0}, {0, 0, 3.875f}}}}));
    EXPECT_EQ(results[2], results[24]);
    EXPECT_EQ(Runs(), runs);

    record.MarkStored();
    EXPECT_FALSE(segments.Run());
    EXPECT_TRUE(results.empty());
}

TEST_F(Tracks, ThePreviewDebouncesEachChannelAndChartsTheNamedOne) {
    CPreviewClassifier preview;
    preview.SetFrameRate(25);
    preview.SetChartChannel("通道3");
    preview.Reset();
    preview.StartChannel("通道3", 100);

    std::vector<int> charted;
    std::vector<std::pair<int, State>> changes;
    for (int n = 100; n < 150; ++n) {
        // The other channel disappears in the middle; the windows of the charted one must go on
        // undisturbed.
        if (n == 130) g_pPlatform->DeleteChannel("通道1");
        preview.Classify(n, Animal(Swimming, n, 0));
        const auto state = preview.Classify(n, Animal(n < 124 ? Floating : Struggling, n, 1));
        if (preview.IsChartFresh()) charted.push_back(n);
        if (state && (changes.empty() || changes.back().second != state)) {
            changes.emplace_back(n, *state);
        }
    }
    // Half of 25 truncates to windows of 12 frames, the first from 100 to 111.
    EXPECT_THAT(charted, ElementsAre(111, 123, 135, 147));
    // A state is reported once two windows in a row agree. Struggling begins at 124, so its
    // windows end at 135 and 147, and the change comes with the second.
    EXPECT_THAT(changes, ElementsAre(std::pair(123, Floating), std::pair(147, Struggling)));
    EXPECT_FLOAT_EQ(preview.GetChartValues().body.activity, 12 * 25 / 12.5f);
}

}  // namespace
