/*
 * Checks the arithmetic of scoring one level at a time, with plain numbers and no platform or
 * video. Averages over a window are compared with thresholds to give a state, the states of
 * successive windows are joined into runs with durations and latencies, and activity is averaged
 * by the second. The cases sit on the borders: equal values, ties, gaps and times that make no
 * sense.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "analysis/activity_per_second.h"
#include "analysis/state_statistics.h"
#include "analysis/window_rule.h"

using enum State;
using testing::ElementsAre;

// The change is divided by the larger area, so 85 to 100 gives 15 / 100 = 0.15 just as 100 to 85
// does. A change of 0.16 is over the cap and counts as 0.01.
TEST(WindowRule, AreaChangesAreCappedAndNeedBothAreas) {
    const std::tuple<int, int, float> cases[] = {
        {100, 85, 0.15f}, {85, 100, 0.15f}, {100, 84, 0.01f}, {0, 50, 0}, {50, 0, 0}, {7, 7, 0}};
    for (const auto& [previous, current, change] : cases) {
        EXPECT_EQ(RelativeAreaChange(previous, current), change) << previous << " to " << current;
    }
}

// Either value of the first pair below its limit means floating. Struggling needs all four others
// above theirs, and a value equal to its limit is neither below nor above.
TEST(WindowRule, EveryComparisonIsStrict) {
    const Thresholds limit{{2, 1}, {4, 3}, {6, 5}};
    const std::pair<WindowAverages, State> cases[] = {
        {{{1.9f, 9}, {9, 9}, {9, 9}}, Floating}, {{{9, 0.9f}, {9, 9}, {9, 9}}, Floating},
        {{{2, 1}, {9, 9}, {9, 9}}, Struggling},  {{{9, 9}, {4, 9}, {9, 9}}, Swimming},
        {{{9, 9}, {9, 3}, {9, 9}}, Swimming},    {{{9, 9}, {9, 9}, {6, 9}}, Swimming},
        {{{9, 9}, {9, 9}, {9, 5}}, Swimming},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(Classify(entry.first, limit), entry.second) << "case " << &entry - cases;
    }
}

TEST(Statistics, AShortEpisodeCountsForTheRunningState) {
    CGrowArray<StateRun> runs;
    CStateStatistics statistics;
    statistics.AttachRuns(runs);
    statistics.minStateDuration = 1;
    float t = 0;
    std::vector<bool> newBouts;
    // Here 1 is floating and 0 swimming. The single floating window from 2.5 to 3 s is shorter
    // than the minimum of 1 s, so swimming runs on from 1 to 4 s.
    for (const int state : {1, 1, 0, 0, 0, 1, 0, 0}) {
        const SettledPiece piece = statistics.AddWindow(t += 0.5f, 0.5f, State{state});
        statistics.Account(piece);
        newBouts.push_back(piece.newBout);
    }
    statistics.indicators.totalTime = 4;
    // A state that did not occur gets the total time as its latency, so totalTime has to be set
    // before this call.
    statistics.FillMissingLatencies();

    EXPECT_THAT(newBouts, ElementsAre(true, false, false, false, true, false, false, false));
    EXPECT_THAT(runs.GetData(), ElementsAre(StateRun{0, 1, Floating}, StateRun{1, 4, Swimming}));
    EXPECT_EQ(statistics.indicators[Floating], (StateIndicators{1, 1, 0}));
    EXPECT_EQ(statistics.indicators[Swimming], (StateIndicators{3, 1, 1}));
    EXPECT_EQ(statistics.indicators[Struggling], (StateIndicators{0, 0, 4}));
}

TEST(Statistics, TheRestGoesToTheLargestState) {
    // The durations of swimming, floating and struggling.
    const std::pair<std::array<float, 3>, State> cases[] = {{{5, 9, 11}, Struggling},
                                                            {{5, 10, 10}, Floating},
                                                            {{10, 5, 10}, Swimming},
                                                            {{10, 10, 5}, Swimming}};
    for (const auto& [durations, largest] : cases) {
        CStateStatistics statistics;
        for (int i = 0; i < 3; ++i) statistics.indicators.states[i].duration = durations[i];
        // Each case adds up to 25, so 5 of the 30 are left over. Of equal durations the first in
        // the order of states gets them.
        statistics.AddRestToLargest(30);
        EXPECT_EQ(statistics.indicators[largest].duration, durations[int(largest)] + 5);
    }
}

TEST(ActivityPerSecond, DividesByTheFrameRateAndLeavesGapsAndTheLastSecond) {
    CGrowArray<float> values;
    CActivityPerSecond averager;
    averager.Attach(values, 4);
    for (const float t : {0.f, .25f, .5f, .75f, 2.9f, 1e30f, -5.f, NAN, 4.1f, 5.f}) {
        averager.Add(t, 2);
    }
    // Second 0 has four values of 2, so 8 / 4; seconds 2 and 4 have one each, so 2 / 4. The time 5
    // only closes second 4, and the impossible times leave no trace.
    EXPECT_THAT(values.GetData(), ElementsAre(2, 0, 0.5f, 0, 0.5f));
}
