#pragma once

#include <opencv2/core/mat.hpp>

#include "imports/gavrolex/mask.h"
#include "imports/gavrolex/settings.h"

namespace gavrolex {

/// Inclusive limits in grey levels.
struct GreyRange {
    int low;
    int high;

    bool Contains(int grey) const { return grey >= low && grey <= high; }
};

/// A channel's settings laid over a frame. Rows count from the top of `region`.
struct View {
    View() = default;
    View(const ChannelSettings& settings, cv::Size frameSize);

    const GreyRange& RangeAt(int y) const { return waterStrip.Contain(y) ? water : body; }

    /// The pixels of a grey picture of the region that lie within the limits.
    Mask WithinLimits(const cv::Mat& grey) const;

    cv::Rect region;    ///< the part of the contour that is inside the frame
    Rows waterStrip{};  ///< where the water-surface limits hold
    Rows rippleBand{};  ///< where the surface may be seen, from a little above or below
    Rows upZone{};
    Rows downZone{};
    GreyRange body{};
    GreyRange water{};
};

}  // namespace gavrolex
