#pragma once

#include <array>
#include <optional>

#include "model/track_arrays.h"

/// Seconds; the latency counts from the record's start and is -1 until it is known.
struct StateIndicators {
    float duration = 0;
    int bouts = 0;
    float latency = -1;

    bool operator==(const StateIndicators&) const = default;
};

/// What a track, or one time segment of it, comes to.
struct Indicators {
    float totalTime = 0;  ///< seconds
    float distance = 0;   ///< pixels
    std::array<StateIndicators, kStates.size()> states;

    StateIndicators& operator[](State state) { return states[static_cast<int>(state)]; }
    const StateIndicators& operator[](State state) const { return states[static_cast<int>(state)]; }
    bool operator==(const Indicators&) const = default;
};

/// The span of time that one window settled; empty while a new state is still a candidate.
struct SettledPiece {
    StateRun span;
    bool newBout = false;
};

/// Turns the states of successive windows into runs and indicators. A new state counts only once
/// it has lasted longer than the minimum duration; a shorter episode goes to the running state.
class CStateStatistics {
public:
    /// Starts afresh on a run array, which is emptied and must outlive the last `AddWindow`.
    void AttachRuns(CGrowArray<StateRun>& runs);

    /// A window of `width` seconds that ends at `t`.
    SettledPiece AddWindow(float t, float width, State state);
    void Account(const SettledPiece& piece);

    /// A state without a bout gets the total time as its latency.
    void FillMissingLatencies();
    /// The seconds of `total` that no run took go to the state with the longest duration.
    void AddRestToLargest(float total);

    float minStateDuration = 0;  ///< seconds
    Indicators indicators;

private:
    struct Candidate {
        float start;
        State state;
    };

    SettledPiece BeginRun(float end);
    SettledPiece ExtendLastRun(float end);

    CGrowArray<StateRun>* m_runs = nullptr;
    std::optional<Candidate> m_candidate;
};
