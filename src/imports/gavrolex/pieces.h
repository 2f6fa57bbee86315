#pragma once

#include <vector>

#include "imports/gavrolex/mask.h"

namespace gavrolex {

/// Pixels that belong together.
struct Piece {
    std::vector<Run> runs;
    cv::Rect box;
    int area = 0;

    void Add(const Run& run);
    void Add(const Piece& other);

    /// How many of the pixels are set in `mask`.
    int CountIn(const Mask& mask) const;
    void DrawOn(Mask& mask) const;
    void EraseFrom(Mask& mask) const;
};

/// The groups of touching pixels (corners count) that have at least `minArea` pixels.
std::vector<Piece> SplitIntoPieces(const Mask& mask, int minArea);

}  // namespace gavrolex
