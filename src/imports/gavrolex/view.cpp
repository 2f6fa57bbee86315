/*
 * Turns a channel's settings into a region clipped to the frame and row ranges counted from its
 * top, then applies the grey limits row by row to make a mask. The region has to be set first, as
 * the rows are offset by its top and the reaches derive from its height.
 */
#include "imports/gavrolex/view.h"

#include <algorithm>

#include <opencv2/core.hpp>

namespace gavrolex {
namespace {

// How far the strip and the band reach from the water line: a share of the contour's height, as
// that tells how large the cylinder appears, within bounds in pixels.
constexpr int kHeightPerStripRow = 60;
constexpr int kStripReachMin = 3;
constexpr int kStripReachMax = 6;
constexpr int kHeightPerRippleRow = 12;
constexpr int kRippleReachMin = 10;

cv::Rect ClipContour(const ChannelSettings& settings, cv::Size frame) {
    const auto clip = [&](int x, int y) {
        return cv::Point(std::clamp(x, 0, frame.width), std::clamp(y, 0, frame.height));
    };
    // The rectangle made from two corners puts them in order, so swapped settings still work; a
    // contour wholly outside the frame comes out empty.
    return {clip(settings.left, settings.top), clip(settings.right, settings.bottom)};
}

}  // namespace

View::View(const ChannelSettings& settings, cv::Size frameSize)
    : region(ClipContour(settings, frameSize)),
      body{settings.bodyLow, settings.bodyHigh},
      water{settings.waterLow, settings.waterHigh} {
    const auto toRow = [&](int y) {
        // Bounds extreme settings, so that neither the subtraction nor the widening below can
        // overflow an int.
        constexpr int kFarOutside = 1 << 28;
        return std::clamp(y, -kFarOutside, kFarOutside) - region.y;
    };
    const Rows waterLine{toRow(settings.waterLine), toRow(settings.waterLine) + 1};
    // A region 240 rows high reaches 4 rows to either side, which makes a strip of 9 rows.
    waterStrip = waterLine.Widened(
        std::clamp(region.height / kHeightPerStripRow, kStripReachMin, kStripReachMax));
    rippleBand = waterLine.Widened(std::max(region.height / kHeightPerRippleRow, kRippleReachMin));
    // An upper line above the region gives a negative end, and the zone then contains no row.
    upZone = {0, toRow(settings.upLine)};
    downZone = {toRow(settings.downLine) + 1, region.height};
}

Mask View::WithinLimits(const cv::Mat& grey) const {
    cv::Mat bytes(grey.size(), CV_8U);
    for (int y = 0; y < grey.rows; ++y) {
        const GreyRange& range = RangeAt(y);
        const auto low = cv::saturate_cast<std::uint8_t>(range.low);
        const auto high = cv::saturate_cast<std::uint8_t>(range.high);
        // Saturating would turn limits of 300 to 400 into 255 to 255 and let white pass. The
        // saturated low is therefore tested against the real limits, which also rejects a low
        // above its high.
        const std::uint8_t inside = range.Contains(low) ? 255 : 0;
        std::transform(grey.ptr(y), grey.ptr(y) + grey.cols, bytes.ptr(y),
                       [=](std::uint8_t v) { return (v >= low) & (v <= high) ? inside : 0; });
    }
    return Mask::FromBytes(bytes);
}

}  // namespace gavrolex
