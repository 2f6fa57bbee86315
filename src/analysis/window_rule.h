#pragma once

#include "model/platform.h"
#include "model/state.h"

// How half a second of samples becomes a state. Stored results depend on every rounding here.

/// For one zone of the animal: the relative change of its area, and its activity.
struct ZoneValues {
    float ratio = 0;
    float activity = 0;

    bool AnyBelow(const ZoneValues& limit) const {
        return ratio < limit.ratio || activity < limit.activity;
    }
    bool AllAbove(const ZoneValues& limit) const {
        return ratio > limit.ratio && activity > limit.activity;
    }
};

struct WindowValues {
    ZoneValues body;
    ZoneValues up;
    ZoneValues down;
};
using WindowAverages = WindowValues;
using Thresholds = WindowValues;

/// The platform's six thresholds as fractions.
Thresholds ThresholdsOf(const CPlatform& platform);

/// How many seconds a new state must last.
float MinStateDurationOf(const CPlatform& platform);

State Classify(const WindowAverages& window, const Thresholds& limit);

/// 0 when either area is 0. A jump of more than 15% is a fault of detection and counts as 1%.
float RelativeAreaChange(int previous, int current);

/// Whether a window ends with the sample of that number, counted from 1.
bool EndsWindow(int sampleNumber, int frameRate);

/// The six sums of the window under way.
class WindowSums {
public:
    /// Takes a `FrameSample` or a `GX_MouseTarget`. The first one adds no change of area.
    template <class Sample>
    void Add(const Sample& sample) {
        AddZone(m_sums.body, m_bodyArea, sample.area, sample.activity);
        AddZone(m_sums.up, m_upArea, sample.upArea, sample.upActivity);
        AddZone(m_sums.down, m_downArea, sample.downArea, sample.downActivity);
    }

    float GetBodyActivity() const { return m_sums.body.activity; }

    /// Divided by half the frame rate, however many samples the window has.
    WindowAverages GetAverages(int frameRate) const;

    /// Begins the next window; the previous areas stay.
    void Clear() { m_sums = {}; }

private:
    static void AddZone(ZoneValues& sums, int& previousArea, int area, float activity);

    WindowValues m_sums;
    int m_bodyArea = 0;
    int m_upArea = 0;
    int m_downArea = 0;
};
