#pragma once

#include "imports/gavrolex/grey_levels.h"
#include "imports/gavrolex/mouse_target.h"
#include "imports/gavrolex/pieces.h"
#include "imports/gavrolex/view.h"

namespace gavrolex {

/// The animal's centre in the frame and its three areas.
GX_MouseTarget MeasureShape(const Piece& animal, const View& view);

/// Fills in the three activities of a target that `MeasureShape` gave.
void MeasureActivity(GX_MouseTarget& target, const Piece& animal, const View& view,
                     const cv::Mat& grey, const cv::Mat& previous, const ChangeTest& test);

/// Keeps areas within the 16 signed bits in which they are stored. Cutting them off at the limit
/// would make a large animal look still, so they are divided, by a number that seldom changes.
class AreaScale {
public:
    void Apply(GX_MouseTarget& target);

private:
    int m_divisor = 1;
};

}  // namespace gavrolex
