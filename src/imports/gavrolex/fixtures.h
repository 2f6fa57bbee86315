#pragma once

#include "imports/gavrolex/pieces.h"

namespace gavrolex {

/// Remembers what has been seen lying still apart from the animal, such as a highlight on the glass
/// or a dropping, so that it is not taken for a limb when the animal comes near.
class Fixtures {
public:
    explicit Fixtures(cv::Size size);

    const Mask& Pixels() const { return m_pixels; }

    /// For each frame with an animal: `mask` is all that was selected, the animal included.
    void Learn(const Mask& mask, const Piece& animal);

private:
    Mask m_pixels;

    // Of the period under way.
    int m_frames = 0;
    Mask m_alwaysApart;
    Mask m_everThere;
};

}  // namespace gavrolex
