/*
 * Puts the results page on top of a test store and drives it. The helpers change the global
 * objects or the store, then send g_pDataTab the message that makes the page follow. Experiment,
 * group and platform are in place before the page is made.
 */
#pragma once

#include <optional>

#include <gmock/gmock.h>

#include "grid_texts.h"
#include "results/results_page.h"
#include "support/pages/test_frame.h"
#include "support/store/sample_data.h"
#include "support/store/test_store.h"
#include "support/ui/ui_test.h"

/// The page alone, in a new experiment with a stored platform of two channels and the group "A".
class ResultsTest : public UiTest {
public:
    ResultsTest() {
        store.NewExperiment();
        g_pExperiment->SetName("实验1");
        g_pExperiment->SaveName();
        g_pAnimalGroups->SetGroup(0, "A", 12, {});
        g_pPlatform = MakePlatform("平台1", 2);
        StoreCurrentPlatform();
        frame.emplace(kDataPage, NewPage<CDataManagement>);
    }

    /// A test of twelve seconds, stored and announced.
    CTrackRecord& Test(const std::string& name, int channel = 0, int seed = 0) {
        CTrackRecord& record = AddTrack(name);
        // The order counts: the record is filled and stored before the page hears of it.
        RunTest(record, channel, 12, seed);
        g_pTrackManager->SaveRecord(record);
        SendMessage(g_pDataTab, WM_TRACKS_CHANGED{});
        return record;
    }

    void AddSegment(const char* name, int start, int end) {
        // Changes the platform in memory; nothing here stores the segment.
        g_pPlatform->AddTimeSegment(name, start, end);
        SendMessage(g_pDataTab, WM_TIME_SEGMENTS_CHANGED{});
    }

    /// Afterwards the animal never moves enough to swim.
    void RaiseThresholds() {
        g_pPlatform->TotalActivityThresh = 90;
        g_nPlatformDirty |= PLATFORM_DIRTY_STATES;
    }

    void Restart() {
        // The page goes before the store is reopened under it. A failed ASSERT leaves only this
        // helper, not the calling test.
        frame.reset();
        ASSERT_TRUE(store.Reopen());
        frame.emplace(kDataPage, NewPage<CDataManagement>);
        SendMessage(g_pDataTab, WM_EXPERIMENT_OPENED{});
    }

    void Press(const char* button) { Click(Find(*frame, button)); }
    CGridCtrl& Grid() { return Find<CGridCtrl>(*frame, "resultsGrid"); }
    TextTable Rows() { return TextsOf(Grid(), 2); }

    const Texts kNoStates = Texts(9);
    // Declared before `frame`, so that the page is destroyed while the store still exists.
    TestStore store;
    std::optional<TestFrame> frame;
};
