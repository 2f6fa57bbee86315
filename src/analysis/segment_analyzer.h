#pragma once

#include <vector>

#include "analysis/state_analyzer.h"

/// Computes a track's indicators for each time segment of a platform. It changes no record.
class CSegmentAnalyzer {
public:
    explicit CSegmentAnalyzer(const CPlatform& platform) : m_platform(platform) {}

    /// The record's samples must be loaded. A state without a bout in a segment keeps the latency
    /// that the analyser has for the whole test.
    void SetTarget(const CTrackRecord& record, const CStateAnalyzer& analyzer);

    /// False, and no results, when the record has no samples or no channel in the platform.
    bool Run();

    /// One for each time segment, in the platform's order; total time and distance stay 0.
    const std::vector<Indicators>& GetResults() const { return m_results; }

private:
    /// Sample indexes; the end is excluded.
    struct FrameRange {
        int first;
        int end;
    };

    /// The samples with start < time <= end; nothing when the track ends before the segment.
    std::optional<FrameRange> FindFrameRange(const TimeSegment& segment) const;
    Indicators AnalyzeSegment(const TimeSegment& segment) const;

    const CPlatform& m_platform;
    const CTrackRecord* m_record = nullptr;
    const CStateAnalyzer* m_analyzer = nullptr;
    std::vector<Indicators> m_results;
};
