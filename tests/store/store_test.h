#pragma once

#include <gmock/gmock.h>

#include "support/recorded_notices.h"
#include "support/stepped_clock.h"
#include "support/store/sample_data.h"
#include "support/store/test_store.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Everything that a test of an animal yields.
struct TrackResult {
    std::string channel;
    std::string date;
    float duration = 0;
    Indicators indicators;
    std::vector<FrameSample> samples;
    std::vector<StateRun> runs;
    std::vector<float> activity;

    bool operator==(const TrackResult&) const = default;
};

/// As the pages get it: through the collection's loaders. Empty for an unknown track.
inline TrackResult ResultOf(const std::string& name) {
    CTrackRecord* record = g_pTrackManager->FindRecord(name);
    if (!record) return {};
    TrackResult result;
    result.channel = record->GetChannelName();
    result.date = record->TrackDate;
    result.duration = record->TrackDuration;
    result.indicators = g_pTrackManager->FindAnalyzer(name)->GetIndicators();
    const auto copy = [](const auto& array) {
        return std::vector(array.GetData().begin(), array.GetData().end());
    };
    if (g_pTrackManager->LoadTrackSet(*record)) result.samples = copy(record->GetArrays()->samples);
    if (g_pTrackManager->LoadMouseStateSet(*record)) result.runs = copy(record->GetArrays()->runs);
    if (g_pTrackManager->LoadSpeedSet(*record))
        result.activity = copy(record->GetArrays()->activity);
    return result;
}

/// A new experiment on the stored platform "P" with two channels. A box that the test does not
/// take fails it.
class StoreTest : public testing::Test {
protected:
    StoreTest() {
        store.NewExperiment();
        g_pPlatform = MakePlatform("P", 2);
        EXPECT_TRUE(StoreCurrentPlatform() && g_pExperiment->AdoptPlatform("P"));
    }
    ~StoreTest() override { EXPECT_THAT(notices.TakeTexts(), IsEmpty()); }

    /// Adds an event, tests it and stores it.
    TrackResult StoreTrack(const std::string& name, int channel = 0, int seed = 0) {
        CTrackRecord& record = AddTrack(name);
        RunTest(record, channel, 10, seed);
        const TrackResult result = ResultOf(name);
        EXPECT_TRUE(g_pTrackManager->SaveRecord(record));
        return result;
    }

    SteppedClock clock;
    RecordedNotices notices;
    TestStore store;
};
