#include "store_test.h"

namespace {

using Tracks = StoreTest;

TEST_F(Tracks, AStoredTestComesBackWholeWithoutAnySave) {
    const TrackResult first = StoreTrack("A-动物 1-1", 0);
    const TrackResult second = StoreTrack("A-动物 2-1", 1, 1);
    const TrackResult third = StoreTrack("A-动物 3-1", 0, 2);
    ASSERT_EQ(first.samples.size(), 251u);
    for (const State state : kStates) ASSERT_GT(first.indicators[state].bouts, 0);
    EXPECT_TRUE(g_pTrackManager->FindRecord("A-动物 3-1")->IsEmpty());

    ASSERT_TRUE(store.Reopen());
    EXPECT_EQ(ResultOf("A-动物 1-1"), first);
    EXPECT_EQ(ResultOf("A-动物 2-1"), second);
    EXPECT_EQ(ResultOf("A-动物 3-1"), third);
}

}  // namespace
