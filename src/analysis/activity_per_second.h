#pragma once

#include "base/grow_array.h"

/// Averages a value over each whole second of a test.
class CActivityPerSecond {
public:
    /// Starts afresh on an array, which is emptied and must outlive the last `Add`.
    /// Each second's sum is divided by the frame rate, however many values it received.
    void Attach(CGrowArray<float>& perSecond, int frameRate);

    /// `t` is in seconds from the record's start. A second is stored once a later one begins.
    void Add(float t, float value);

private:
    CGrowArray<float>* m_perSecond = nullptr;
    int m_frameRate = 25;
    int m_second = 0;
    float m_sum = 0;
};
