/*
 * Replays a record's stored samples once per time segment, each time with new statistics and a new
 * window, so segments do not affect each other. The platform, record and analyser are held by
 * reference or pointer and must outlive Run.
 */
#include "analysis/segment_analyzer.h"

void CSegmentAnalyzer::SetTarget(const CTrackRecord& record, const CStateAnalyzer& analyzer) {
    m_record = &record;
    m_analyzer = &analyzer;
}

bool CSegmentAnalyzer::Run() {
    m_results.clear();
    if (!m_record || m_record->IsEmpty()) return false;
    if (!m_platform.FindChannel(m_record->GetChannelName())) return false;
    for (const TimeSegment& segment : m_platform.GetTimeSegments()) {
        m_results.push_back(AnalyzeSegment(segment));
    }
    return true;
}

std::optional<CSegmentAnalyzer::FrameRange> CSegmentAnalyzer::FindFrameRange(
    const TimeSegment& segment) const {
    const CGrowArray<FrameSample>& samples = m_record->GetArrays()->samples;
    // The start is exclusive: with segments 0-60 and 60-120, a sample at exactly 60 belongs to the
    // first.
    const int first = samples.FindFirstAfter(static_cast<float>(segment.start));
    if (first < 0) return std::nullopt;
    const int end = samples.FindFirstAfter(static_cast<float>(segment.end));
    // A track that stops within the segment is used up to its last sample.
    return FrameRange{first, end < 0 ? samples.GetCount() : end};
}

Indicators CSegmentAnalyzer::AnalyzeSegment(const TimeSegment& segment) const {
    CGrowArray<StateRun> runs;
    CStateStatistics statistics;
    statistics.AttachRuns(runs);
    statistics.minStateDuration = MinStateDurationOf(m_platform);
    for (const State state : kStates) {
        // Preset from the whole test, as the fallback for a state that has no bout here.
        statistics.indicators[state].latency = m_analyzer->GetIndicators()[state].latency;
    }

    const auto range = FindFrameRange(segment);
    // A segment that ends before it starts would be credited a negative rest.
    if (!range || segment.end < segment.start) return statistics.indicators;

    const std::span<const FrameSample> samples = m_record->GetArrays()->samples.GetData();
    const Thresholds limit = ThresholdsOf(m_platform);
    SampleWindow window(m_record->FrameRate);
    for (int i = range->first; i < range->end; ++i) {
        window.Add(samples[i]);
        // Numbered within the record, not the segment, so windows end at the same samples as in
        // the whole test.
        window.CloseIfDue(i + 1, limit, statistics);
    }
    // Takes the segment's length, 60 for 60-120, even if the track stops earlier.
    statistics.AddRestToLargest(static_cast<float>(segment.end - segment.start));
    return statistics.indicators;
}
