#pragma once

#include <optional>

#include "analysis/state_statistics.h"
#include "analysis/window_rule.h"

/// The window under way in a track's samples: the six sums and the time that they span.
class SampleWindow {
public:
    explicit SampleWindow(int frameRate = 1) : m_frameRate(frameRate) {}

    void Add(const FrameSample& sample);
    float GetBodyActivity() const { return m_sums.GetBodyActivity(); }

    /// When the sample just added, number `sampleNumber` of its record, ends a window: classifies
    /// the window, books it and begins the next. Gives the state when that commits a new bout.
    /// The first sample ever added ends no window.
    std::optional<State> CloseIfDue(int sampleNumber, const Thresholds& limit,
                                    CStateStatistics& statistics);

private:
    int m_frameRate;
    int m_samplesSeen = 0;
    WindowSums m_sums;
    float m_lastTime = 0;
    float m_width = 0;
};
