#include "results/tested_tracks.h"

#include "analysis/segment_analyzer.h"

namespace {

/// A damaged track loads as far as it is sound, and that part must not pass for the whole test.
bool LoadWholeTrack(CTrackRecord& record) {
    return g_pTrackManager->LoadTrackSet(record) &&
           record.GetArrays()->samples.Last().t >= record.TrackDuration;
}

}  // namespace

std::vector<TrackEntry> TestedTracks() {
    if (!g_pPlatform || !g_pTrackManager) return {};
    std::vector<TrackEntry> tracks = g_pTrackManager->GetEntries();
    std::erase_if(tracks, [](const TrackEntry& track) { return !track.record->Tested; });
    return tracks;
}

std::vector<Indicators> AnalyzeSegments(const TrackEntry& track) {
    CSegmentAnalyzer segments(*g_pPlatform);
    segments.SetTarget(*track.record, *track.analyzer);
    if (LoadWholeTrack(*track.record)) segments.Run();
    track.record->ClearSamples();
    return segments.GetResults();
}

bool RefreshIndicators(const TrackEntry& track) {
    CTrackRecord& record = *track.record;
    const Indicators earlier = track.analyzer->GetIndicators();
    const bool refreshed = LoadWholeTrack(record) && track.analyzer->Reanalyze(record) &&
                           g_pTrackManager->SaveRecord(record);
    // A test that waits to be stored keeps the new indicators, which go with its new runs.
    if (!refreshed && !record.HasUnstoredTest()) track.analyzer->SetIndicators(earlier);
    record.ClearSamples();
    return refreshed;
}
