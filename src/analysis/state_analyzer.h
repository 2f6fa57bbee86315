#pragma once

#include "analysis/activity_per_second.h"
#include "analysis/sample_window.h"
#include "model/track_record.h"

/// The distance of two points, in pixels.
float PointDistance(int x1, int y1, int x2, int y2);

/// What the passing of time means for a test whose animal was not found in a frame.
enum class Gate { Nothing, Started, Ended };

/// Turns the samples of one track record into state runs, activity per second and indicators,
/// by the current platform's thresholds and delays. All times are seconds.
class CStateAnalyzer {
public:
    /// Prepares a live test and empties the record's arrays; the start delay counts from the test
    /// time `startReference`. Nothing happens when the record has no channel in the platform.
    void Start(CTrackRecord& record, float startReference);
    void ReloadThresholds();

    /// Whether the start delay has passed by test time `t`.
    bool CheckStart(float t);
    Gate CheckStartEnd(const CTrackRecord& record, float t);

    /// The live step, on the sample just appended. True when that reaches the test's length.
    bool AnalyzeNewSample(const CTrackRecord& record);

    /// After samples of a running test were taken back: runs, activity and the live state again,
    /// from the samples left. The test goes on, or is finished, as if it had never had the others.
    void AnalyzeAgain(CTrackRecord& record);

    /// Completes the record's duration and the indicators after the last sample.
    void Finish(CTrackRecord& record);

    /// Computes runs, activity and indicators again from the record's loaded samples.
    /// False, with nothing changed, without samples or channel, or while the record's test runs.
    bool Reanalyze(CTrackRecord& record);

    const Indicators& GetIndicators() const { return m_statistics.indicators; }
    void SetIndicators(const Indicators& indicators) { m_statistics.indicators = indicators; }

    /// The state of the last bout that was committed.
    State GetCurrentState() const { return m_currentState; }
    /// The time of the newest sample, from the record's start.
    float GetLastTime() const { return m_previous.t; }
    bool IsStarted() const { return m_started; }

private:
    /// Starts afresh on the record's arrays, emptying its runs and activity.
    bool BindChannel(CTrackRecord& record);
    void AnalyzeAllSamples(std::span<const FrameSample> samples);
    void Accumulate(const FrameSample& sample, int number);
    void CloseWindowIfDue(int number);

    Thresholds m_thresholds;
    SampleWindow m_window;
    CStateStatistics m_statistics;
    CActivityPerSecond m_activity;
    FrameSample m_previous;
    State m_currentState = State::Swimming;
    float m_distance = 0;
    float m_startReference = 0;
    bool m_started = false;
};
