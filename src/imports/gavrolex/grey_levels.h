#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <opencv2/core/mat.hpp>

#include "imports/gavrolex/mask.h"

// What a few hundred evenly spread pixels tell about a grey picture. All is in grey levels.
namespace gavrolex {

/// The standard deviation of the noise from one pixel to the next.
float MeasureGrain(const cv::Mat& grey);

/// The median of the pixels that are not in `mask`, if there are any.
std::optional<int> MedianOutside(const cv::Mat& grey, const Mask& mask);

/// Tells a real change between two pictures of one place from noise and a change of the light.
class ChangeTest {
public:
    ChangeTest(const cv::Mat& now, const cv::Mat& before);

    /// Lets differences up to `levels` pass, also where the noise is lower.
    void Tolerate(int levels) { m_tolerance = std::max(m_tolerance, levels); }

    bool Changed(int now, int before) const {
        if (std::abs(now - before) <= m_tolerance) return false;

        // A lamp scales the greys, a camera's control may shift them, and not every part of the
        // picture follows: whatever lies between these is no change.
        const int scaled = before * m_gain / kUnitGain;
        return now - before > std::max(scaled, m_rise) + m_tolerance ||
               now - before < std::min(scaled, m_fall) - m_tolerance;
    }

private:
    static constexpr int kUnitGain = 1024;

    int m_gain = 0;  ///< the relative change of the light, in parts of `kUnitGain`
    int m_rise = 0;  ///< its change in grey levels, where that is positive
    int m_fall = 0;  ///< and where it is negative
    int m_tolerance = 0;
};

}  // namespace gavrolex
