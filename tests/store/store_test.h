#pragma once

#include <gmock/gmock.h>

#include "support/recorded_notices.h"
#include "support/stepped_clock.h"
#include "support/store/sample_data.h"
#include "support/store/test_store.h"
#include "support/store/track_result.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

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
