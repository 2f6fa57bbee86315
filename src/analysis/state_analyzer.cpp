/*
 * Turns a track's samples into distance, activity curve, state runs and indicators. A live test
 * calls Start, then CheckStartEnd until the gate opens, AnalyzeNewSample after each stored sample,
 * and Finish; Reanalyze does the same work on stored samples in one go. Both paths share
 * Accumulate and CloseWindowIfDue. The statistics and the curve write into the record's own
 * arrays, which must therefore outlive the analysis.
 */
#include "analysis/state_analyzer.h"

#include <cmath>

float PointDistance(int x1, int y1, int x2, int y2) {
    const auto dx = static_cast<float>(x1 - x2);
    const auto dy = static_cast<float>(y1 - y2);
    return std::sqrt(dx * dx + dy * dy);
}

bool CStateAnalyzer::BindChannel(CTrackRecord& record) {
    TrackArrays* arrays = record.GetArrays();
    // Checked before the reset, so a refused record leaves the analyser as it was.
    if (!arrays || !g_pPlatform || !g_pPlatform->FindChannel(record.GetChannelName())) return false;
    *this = {};
    // Must follow the reset, which has just wiped the thresholds.
    ReloadThresholds();
    m_window = SampleWindow(record.FrameRate);
    m_statistics.AttachRuns(arrays->runs);
    m_activity.Attach(arrays->activity, record.FrameRate);
    return true;
}

void CStateAnalyzer::Start(CTrackRecord& record, float startReference) {
    if (!BindChannel(record)) return;
    record.GetArrays()->Clear();
    m_startReference = startReference;
}

void CStateAnalyzer::ReloadThresholds() {
    m_thresholds = ThresholdsOf(*g_pPlatform);
    m_statistics.minStateDuration = MinStateDurationOf(*g_pPlatform);
}

bool CStateAnalyzer::CheckStart(float t) {
    // With a reference of 100 and a delay of 5, the test starts at the first time beyond 105. Once
    // set, the flag stays.
    if (t - m_startReference > static_cast<float>(g_pPlatform->StartDelay)) m_started = true;
    return m_started;
}

Gate CStateAnalyzer::CheckStartEnd(const CTrackRecord& record, float t) {
    // The call that opens the gate does not also test for the end.
    if (!m_started) return CheckStart(t) ? Gate::Started : Gate::Nothing;
    const bool over = t - record.StartTime > static_cast<float>(g_pPlatform->EndDelay);
    return over ? Gate::Ended : Gate::Nothing;
}

bool CStateAnalyzer::AnalyzeNewSample(const CTrackRecord& record) {
    if (record.IsEmpty()) return false;
    const CGrowArray<FrameSample>& samples = record.GetArrays()->samples;
    const int number = samples.GetCount();
    Accumulate(samples.Last(), number);
    // Sample times count from the record's start, so they compare directly with the delay. The
    // window under way is left unbooked.
    if (number > 1 && samples.Last().t >= static_cast<float>(g_pPlatform->EndDelay)) return true;
    CloseWindowIfDue(number);
    return false;
}

void CStateAnalyzer::AnalyzeAllSamples(std::span<const FrameSample> samples) {
    int number = 0;
    for (const FrameSample& sample : samples) {
        Accumulate(sample, ++number);
        CloseWindowIfDue(number);
    }
}

void CStateAnalyzer::Accumulate(const FrameSample& sample, int number) {
    // The first sample has no predecessor. A move from (0,0) to (3,4) adds 5.
    if (number > 1) m_distance += PointDistance(m_previous.x, m_previous.y, sample.x, sample.y);
    m_window.Add(sample);
    // The window's running sum, not the sample's own activity: stored curves are on that scale.
    m_activity.Add(sample.t, m_window.GetBodyActivity());
    m_previous = sample;
}

void CStateAnalyzer::CloseWindowIfDue(int number) {
    if (const auto bout = m_window.CloseIfDue(number, m_thresholds, m_statistics)) {
        m_currentState = *bout;
    }
}

void CStateAnalyzer::AnalyzeAgain(CTrackRecord& record) {
    // BindChannel resets the whole analyser, so the start gate is saved and put back; otherwise a
    // running test would wait for its start again.
    const float startReference = m_startReference;
    const bool started = m_started;
    if (!BindChannel(record)) return;
    m_startReference = startReference;
    m_started = started;
    AnalyzeAllSamples(record.GetArrays()->samples.GetData());
}

void CStateAnalyzer::Finish(CTrackRecord& record) {
    // Comes first, since the total time and the rest are both taken from the updated duration.
    record.UpdateDuration();
    m_statistics.indicators.totalTime = record.TrackDuration;
    m_statistics.indicators.distance = m_distance;
    m_statistics.FillMissingLatencies();
    m_statistics.AddRestToLargest(record.TrackDuration);
}

bool CStateAnalyzer::Reanalyze(CTrackRecord& record) {
    // Binding comes last because it resets the analyser and empties the activity curve, which must
    // not happen to a running test.
    if (record.IsTesting() || record.IsEmpty() || !BindChannel(record)) return false;
    AnalyzeAllSamples(record.GetArrays()->samples.GetData());
    Finish(record);
    return true;
}
