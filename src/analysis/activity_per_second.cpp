#include "analysis/activity_per_second.h"

#include <algorithm>

namespace {

// The time of a damaged sample must not become the size of an array. This is over 11 days.
constexpr float kLongestTest = 1e6f;

}  // namespace

void CActivityPerSecond::Attach(CGrowArray<float>& perSecond, int frameRate) {
    *this = {};
    m_perSecond = &perSecond;
    m_perSecond->Clear();
    m_frameRate = std::max(frameRate, 1);
}

void CActivityPerSecond::Add(float t, float value) {
    const bool plausible = t >= 0 && t < kLongestTest;
    if (!plausible) return;
    const int second = static_cast<int>(t);
    if (second != m_second) {
        m_perSecond->SetAt(m_second, m_sum / static_cast<float>(m_frameRate));
        m_second = second;
        m_sum = 0;
    }
    m_sum += value;
}
