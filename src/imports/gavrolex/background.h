#pragma once

#include <vector>

#include "imports/gavrolex/pieces.h"
#include "imports/gavrolex/view.h"

namespace gavrolex {

/// A channel's sampled background.
///
/// A sample is often taken with the animal in the water, and would then hide it wherever it swims
/// over its own picture. So when a thing in the sample is seen to have left its place, that place
/// hides nothing until the film has shown what lies behind it.
class Background {
public:
    /// `sample` is grey, and the part under the view.
    Background(cv::Mat sample, const View& view);

    /// Takes out of `mask` the pixels at which `grey` shows the background.
    void RemoveFrom(Mask& mask, const cv::Mat& grey);

private:
    /// Something in the sample that has the animal's grey.
    struct Thing {
        Piece piece;
        int absence = 0;  ///< the frames in which it was away, less those in which it was back
    };

    void FollowThings(const Mask& vacated);
    void LearnWhatIsBared(const Mask& mask, const Mask& arrived, const cv::Mat& grey);

    cv::Mat m_sample;
    std::vector<Thing> m_things;
    Mask m_thingPixels;

    cv::Mat m_mended;  ///< the sample with what has been seen behind the things that are away
    Mask m_unseen;     ///< where that is still to be seen
};

}  // namespace gavrolex
