/*
 * Gathers samples until their number ends a window, then classifies and books it.
 */
#include "analysis/sample_window.h"

void SampleWindow::Add(const FrameSample& sample) {
    m_sums.Add(sample);
    // The last time survives closing, so the gap between two windows counts towards the later one
    // and no time is lost between them.
    if (m_samplesSeen++ > 0) m_width += sample.t - m_lastTime;
    m_lastTime = sample.t;
}

std::optional<State> SampleWindow::CloseIfDue(int sampleNumber, const Thresholds& limit,
                                              CStateStatistics& statistics) {
    if (m_samplesSeen < 2 || !EndsWindow(sampleNumber, m_frameRate)) return std::nullopt;
    const State state = Classify(m_sums.GetAverages(m_frameRate), limit);
    const SettledPiece piece = statistics.AddWindow(m_lastTime, m_width, state);
    statistics.Account(piece);
    m_sums.Clear();
    m_width = 0;
    return piece.newBout ? std::optional(state) : std::nullopt;
}
