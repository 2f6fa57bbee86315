/*
 * Decides the state of an animal for each window of about half a second. WindowSums adds up area
 * changes and activity per zone, EndsWindow tells when the window is full, GetAverages scales the
 * sums, and Classify compares them with the platform's thresholds.
 */
#include "analysis/window_rule.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLargestAreaChange = 0.15f;
constexpr float kChangeOfAJump = 0.01f;

}  // namespace

Thresholds ThresholdsOf(const CPlatform& platform) {
    return {{platform.TotalAreaThresh / 100, platform.TotalActivityThresh / 100},
            {platform.StruggleUpAreaThresh / 100, platform.StruggleUpActivityThresh / 100},
            {platform.StruggleDownAreaThresh / 100, platform.StruggleDownActivityThresh / 100}};
}

float MinStateDurationOf(const CPlatform& platform) {
    return static_cast<float>(platform.StateContinuesThresh / 1000.0);
}

State Classify(const WindowAverages& window, const Thresholds& limit) {
    if (window.body.AnyBelow(limit.body)) return State::Floating;
    // Both comparisons are strict, so a body value equal to its limit is not floating, and one up
    // or down value equal to its limit is enough to make the window swimming.
    if (window.up.AllAbove(limit.up) && window.down.AllAbove(limit.down)) return State::Struggling;
    return State::Swimming;
}

float RelativeAreaChange(int previous, int current) {
    if (previous == 0 || current == 0) return 0;
    const double difference = std::abs(static_cast<double>(current) - previous);
    // Dividing by the larger area gives growth and shrinkage the same weight. From 100 to 90 the
    // change is 0.1; from 100 to 80 it is 0.2, above the limit, and becomes 0.01.
    const auto change = static_cast<float>(difference / std::max(current, previous));
    return change > kLargestAreaChange ? kChangeOfAJump : change;
}

bool EndsWindow(int sampleNumber, int frameRate) {
    // At 25 frames per second the integer half is 12, so windows end at samples 12, 24 and 36,
    // while GetAverages divides by 12.5. The lower bound of 1 avoids a remainder by zero at rates
    // below 2.
    return sampleNumber % std::max(frameRate / 2, 1) == 0;
}

void WindowSums::AddZone(ZoneValues& sums, int& previousArea, int area, float activity) {
    sums.ratio += RelativeAreaChange(previousArea, area);
    sums.activity += activity;
    previousArea = area;
}

WindowAverages WindowSums::GetAverages(int frameRate) const {
    const double divisor = std::max(frameRate, 1) * 0.5;
    const auto average = [divisor](const ZoneValues& sums) {
        return ZoneValues{static_cast<float>(sums.ratio / divisor),
                          static_cast<float>(sums.activity / divisor)};
    };
    return {average(m_sums.body), average(m_sums.up), average(m_sums.down)};
}
