/*
 * Gathers what the track manager holds about one animal into a plain value, so that a test can
 * compare two of them with a single ==. ResultOf finds the record, copies its scalar fields, and
 * has each set loaded before it copies the array that goes with it.
 */
#pragma once

#include <string>
#include <vector>

#include "store/track_manager.h"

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
    // The vectors own their elements, so a result does not refer to the record's arrays.
    const auto copy = [](const auto& array) {
        return std::vector(array.GetData().begin(), array.GetData().end());
    };
    // A set that fails to load leaves its vector empty, which looks the same as a set without
    // entries.
    if (g_pTrackManager->LoadTrackSet(*record)) result.samples = copy(record->GetArrays()->samples);
    if (g_pTrackManager->LoadMouseStateSet(*record)) result.runs = copy(record->GetArrays()->runs);
    if (g_pTrackManager->LoadSpeedSet(*record))
        result.activity = copy(record->GetArrays()->activity);
    return result;
}
