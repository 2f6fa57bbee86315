/*
 * Merges the states of successive windows into an array of runs and sums up seconds, bouts and
 * latency for each state. AddWindow hands back the span that a window settled, and Account takes
 * that span into the indicators. AttachRuns has to come first, since the runs are reached through
 * the pointer it sets.
 */
#include "analysis/state_statistics.h"

void CStateStatistics::AttachRuns(CGrowArray<StateRun>& runs) {
    m_runs = &runs;
    m_runs->Clear();
    m_candidate.reset();
    indicators = {};
}

SettledPiece CStateStatistics::AddWindow(float t, float width, State state) {
    const float start = t - width;
    if (!m_candidate) {
        m_candidate = {start, state};
        return BeginRun(t);
    }
    // With windows of 0.5 s and a minimum of 0.5 s, a new state seen at 1.5 and 2.0 begins its run
    // at the second window, dated back to 1.0. If the old state returns at 2.0 instead, its run is
    // extended over the episode to 1.5, and its own window is settled by the next one.
    if (state != m_candidate->state) {
        m_candidate = {start, state};
        return ExtendLastRun(start);
    }
    if (state == m_runs->Last().state) return ExtendLastRun(t);
    if (t - m_candidate->start <= minStateDuration) return {};
    return BeginRun(t);
}

SettledPiece CStateStatistics::BeginRun(float end) {
    m_runs->Append({m_candidate->start, end, m_candidate->state});
    return {m_runs->Last(), true};
}

SettledPiece CStateStatistics::ExtendLastRun(float end) {
    StateRun& last = m_runs->Last();
    const StateRun added{last.end, end, last.state};
    last.end = end;
    return {added, false};
}

void CStateStatistics::Account(const SettledPiece& piece) {
    StateIndicators& state = indicators[piece.span.state];
    state.duration += piece.span.end - piece.span.start;
    if (piece.newBout && state.bouts++ == 0) state.latency = piece.span.start;
}

void CStateStatistics::FillMissingLatencies() {
    for (StateIndicators& state : indicators.states) {
        if (state.bouts == 0) state.latency = indicators.totalTime;
    }
}

void CStateStatistics::AddRestToLargest(float total) {
    float& struggling = indicators[State::Struggling].duration;
    float& floating = indicators[State::Floating].duration;
    float& swimming = indicators[State::Swimming].duration;
    const float rest = total - (struggling + floating + swimming);
    // Swimming wins a tie for the lead; floating wins one with struggling alone.
    if (struggling > floating && struggling > swimming) {
        struggling += rest;
    } else if (floating >= struggling && floating > swimming) {
        floating += rest;
    } else {
        swimming += rest;
    }
}
