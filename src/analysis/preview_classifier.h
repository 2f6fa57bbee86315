#pragma once

#include <map>
#include <optional>
#include <string>

#include "analysis/window_rule.h"
#include "imports/gavrolex/mouse_target.h"

/// Lets a state become current once it has been seen for the minimum duration.
class StateDebouncer {
public:
    /// Both durations are seconds. The very first state never becomes current at once.
    void Update(State state, float seconds, float minDuration);
    std::optional<State> GetCurrent() const { return m_current; }

private:
    std::optional<State> m_candidate;
    float m_seconds = 0;
    std::optional<State> m_current;
};

/// Classifies the animals of the platform page's live picture, without any track record.
/// Channels go by name, so switching one off never hands its state to another.
class CPreviewClassifier {
public:
    void SetFrameRate(int frameRate) { m_frameRate = frameRate; }
    void SetChartChannel(std::string name) { m_chartChannel = std::move(name); }

    /// Starts every channel afresh at frame 0, with the current platform's thresholds.
    void Reset();
    void ReloadThresholds();
    /// Starts one channel afresh at that frame. An unknown name changes nothing.
    void StartChannel(const std::string& name, int frameNumber);

    /// The state of the target's channel; nothing while undecided or outside every channel.
    std::optional<State> Classify(int frameNumber, const GX_MouseTarget& target);

    /// Whether the last target inside a channel ended a window of the chart channel.
    bool IsChartFresh() const { return m_chartFresh; }
    /// The averages of that window, in percent.
    const WindowAverages& GetChartValues() const { return m_chartValues; }

private:
    struct Slot {
        WindowSums sums;
        StateDebouncer debouncer;
        int startFrame = 0;
    };

    int m_frameRate = 15;
    Thresholds m_thresholds;
    float m_minStateDuration = 1;
    std::map<std::string, Slot> m_slots;
    std::string m_chartChannel = ChannelNameOf(1);
    WindowAverages m_chartValues;
    bool m_chartFresh = false;
};
