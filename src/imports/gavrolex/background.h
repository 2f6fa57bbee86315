#pragma once

#include <vector>

#include "imports/gavrolex/pieces.h"
#include "imports/gavrolex/view.h"

namespace gavrolex {

/// A channel's sampled background.
///
/// A sample is often taken with the animal in the water, and would then hide it wherever it swims
/// over its own picture. So a thing in the sample that is seen to have left its place hides
/// nothing.
class Background {
public:
    /// `grey` is the sample's part under the view.
    Background(cv::Mat grey, const View& view);

    /// Takes out of `mask` the pixels at which `grey` shows the background.
    void RemoveFrom(Mask& mask, const cv::Mat& grey);

private:
    struct Thing {
        Piece piece;
        int absence = 0;  ///< the frames in which it was away, less those in which it was back
    };

    cv::Mat m_grey;
    std::vector<Thing> m_things;
};

}  // namespace gavrolex
