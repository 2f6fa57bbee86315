#include "analysis/activity_per_second.h"

#include <algorithm>

#include "model/track_arrays.h"

void CActivityPerSecond::Attach(CGrowArray<float>& perSecond, int frameRate) {
    *this = {};
    m_perSecond = &perSecond;
    m_perSecond->Clear();
    m_frameRate = std::max(frameRate, 1);
}

void CActivityPerSecond::Add(float t, float value) {
    // The time of a damaged sample must not become the size of an array.
    if (!IsSoundTime(t)) return;
    const int second = static_cast<int>(t);
    if (second != m_second) {
        m_perSecond->SetAt(m_second, m_sum / static_cast<float>(m_frameRate));
        m_second = second;
        m_sum = 0;
    }
    m_sum += value;
}
