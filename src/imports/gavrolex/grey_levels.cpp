#include "imports/gavrolex/grey_levels.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace gavrolex {
namespace {

constexpr int kSamplesPerSide = 17;
constexpr float kDeviationPerMedian = 1.48F;  // of the absolute values of Gaussian noise
constexpr float kToleratedDeviations = 3.5F;  // noise exceeds it in one pixel of 2000
constexpr int kLeastTolerance = 8;            // a codec's errors in a picture without noise
constexpr int kMostTolerance = 40;  // beyond it, the "noise" is an animal that fills the picture
constexpr float kLargestLightChange = 0.25F;  // beyond it a picture shows something else

/// Calls `visit(x, y)` on a slanted grid, which no straight edge in the picture can dominate.
template <class Visit>
void ForEachSample(cv::Size size, Visit visit) {
    constexpr int kCount = kSamplesPerSide * kSamplesPerSide;
    if (size.empty()) return;
    for (int row = 0; row < kSamplesPerSide; ++row) {
        for (int column = 0; column < kSamplesPerSide; ++column) {
            visit((column * kSamplesPerSide + row) * size.width / kCount,
                  (row * kSamplesPerSide + column) * size.height / kCount);
        }
    }
}

/// Of values from 0 to 511; larger ones count as 511.
class Histogram {
public:
    void Add(int value) {
        ++m_counts[std::min<std::size_t>(value, m_counts.size() - 1)];
        ++m_total;
    }

    std::optional<int> Median() const {
        if (m_total == 0) return std::nullopt;
        int value = 0;
        for (int seen = m_counts[0]; 2 * seen < m_total;) seen += m_counts[++value];
        return value;
    }

private:
    std::array<std::uint16_t, 512> m_counts{};
    int m_total = 0;
};

}  // namespace

float MeasureGrain(const cv::Mat& grey) {
    // The second difference is blind to smooth shading; it has six times the noise's variance.
    Histogram bends;
    ForEachSample({grey.cols - 2, grey.rows}, [&](int x, int y) {
        const std::uint8_t* pixels = grey.ptr(y) + x;
        bends.Add(std::abs(pixels[0] - 2 * pixels[1] + pixels[2]));
    });
    return bends.Median().value_or(0) * kDeviationPerMedian / std::sqrt(6.0F);
}

std::optional<int> MedianOutside(const cv::Mat& grey, const Mask& mask) {
    Histogram greys;
    ForEachSample(grey.size(), [&](int x, int y) {
        if (!mask.Has(x, y)) greys.Add(grey.ptr(y)[x]);
    });
    return greys.Median();
}

ChangeTest::ChangeTest(const cv::Mat& now, const cv::Mat& before) {
    constexpr int kZero = 255;
    std::array<int, kSamplesPerSide * kSamplesPerSide> differences;
    std::size_t count = 0;
    Histogram shifts;
    Histogram greys;
    ForEachSample(now.size(), [&](int x, int y) {
        const int grey = before.ptr(y)[x];
        differences[count] = now.ptr(y)[x] - grey;
        shifts.Add(differences[count++] + kZero);
        greys.Add(grey);
    });
    const int typical = std::max(*greys.Median(), 1);
    const int largest = std::max(static_cast<int>(typical * kLargestLightChange), kLeastTolerance);
    const int shift = *shifts.Median() - kZero;
    const int light = std::clamp(shift, -largest, largest);
    m_rise = std::max(light, 0);
    m_fall = std::min(light, 0);
    constexpr int kLargestGain = static_cast<int>(kUnitGain * kLargestLightChange);
    m_gain = std::clamp(light * kUnitGain / typical, -kLargestGain, kLargestGain);

    Histogram errors;
    for (const int difference : differences) errors.Add(std::abs(difference - shift));
    const float deviation = *errors.Median() * kDeviationPerMedian;
    m_tolerance = std::clamp(static_cast<int>(kToleratedDeviations * deviation), kLeastTolerance,
                             kMostTolerance);
}

}  // namespace gavrolex
