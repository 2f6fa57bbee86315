/*
 * Sums each channel's targets over a window, classifies the averages and passes the state through
 * a debouncer, whose current state is returned for every frame. The chart's copy is refreshed when
 * its channel closes a window.
 */
#include "analysis/preview_classifier.h"

namespace {

constexpr float kWindowSeconds = 0.5f;

ZoneValues InPercent(const ZoneValues& values) {
    return {values.ratio * 100, values.activity * 100};
}

}  // namespace

void StateDebouncer::Update(State state, float seconds, float minDuration) {
    const bool first = !m_candidate;
    // With windows of 0.5 s and a minimum of 1 s, a state needs two windows in a row. A different
    // state restarts the count, while the current one stays until it is replaced.
    m_seconds = m_candidate == state ? m_seconds + seconds : seconds;
    m_candidate = state;
    if (!first && m_seconds >= minDuration) m_current = state;
}

void CPreviewClassifier::Reset() {
    m_chartFresh = false;
    m_slots.clear();
    ReloadThresholds();
}

void CPreviewClassifier::ReloadThresholds() {
    if (!g_pPlatform) return;
    m_thresholds = ThresholdsOf(*g_pPlatform);
    m_minStateDuration = MinStateDurationOf(*g_pPlatform);
}

void CPreviewClassifier::StartChannel(const std::string& name, int frameNumber) {
    if (!g_pPlatform || !g_pPlatform->FindChannel(name)) return;
    m_chartFresh = false;
    ReloadThresholds();
    Slot& slot = m_slots[name];
    slot.sums.Clear();
    slot.debouncer = {};
    slot.startFrame = frameNumber;
}

std::optional<State> CPreviewClassifier::Classify(int frameNumber, const GX_MouseTarget& target) {
    if (!g_pPlatform) return std::nullopt;
    const auto channel = g_pPlatform->GetChannel(g_pPlatform->FindChannelAt(target.x, target.y));
    if (!channel) return std::nullopt;

    m_chartFresh = false;
    // A channel that was never started gets a new slot here, counted from frame 0.
    Slot& slot = m_slots[channel->GetName()];
    slot.sums.Add(target);
    // Counts from 1: with start frame 100, frame 100 is number 1.
    if (EndsWindow(frameNumber - slot.startFrame + 1, m_frameRate)) {
        const WindowAverages window = slot.sums.GetAverages(m_frameRate);
        if (channel->GetName() == m_chartChannel) {
            m_chartValues = {InPercent(window.body), InPercent(window.up), InPercent(window.down)};
            m_chartFresh = true;
        }
        slot.debouncer.Update(::Classify(window, m_thresholds), kWindowSeconds, m_minStateDuration);
        slot.sums.Clear();
    }
    return slot.debouncer.GetCurrent();
}
