#include "imports/gavrolex/thin_lines.h"

#include <algorithm>
#include <vector>

namespace gavrolex {
namespace {

constexpr int kSidePerLineThickness = 16;
constexpr float kUprightCover = 0.55F;    // of the contour's height; a hanging tail covers less
constexpr float kLevelCover = 0.6F;       // of what the animal leaves free of the row
constexpr float kLeastLevelCover = 0.3F;  // of the whole row
constexpr int kHeightPerRippleThickness = 60;
constexpr int kFineRipple = 2;
constexpr int kRippleElongation = 4;

/// The thickest line: never less than the water strip, which shows as a line when its limits admit
/// the water.
int LineThickness(const View& view) {
    return std::max(std::min(view.region.width, view.region.height) / kSidePerLineThickness,
                    view.waterStrip.end - view.waterStrip.begin);
}

void RemoveUprightLines(Mask& mask, int thickness) {
    const cv::Size size = mask.Size();
    const Mask narrow = mask - mask.Opened(thickness + 1, 1);

    // A column either way allows for a line that leans a little. Specks make no line.
    std::vector<int> cover(size.width);
    for (const Run& run : narrow.Opened(1, thickness).Grown(1, 0).Runs()) {
        for (int x = run.begin; x < run.end; ++x) ++cover[x];
    }
    Mask lines(size);
    bool found = false;
    for (int x = 0; x < size.width; ++x) {
        if (cover[x] < kUprightCover * size.height) continue;
        lines.Flip(x, 0);
        found = true;
    }
    if (!found) return;
    lines = lines.Grown(1, size.height);
    lines &= narrow;
    mask -= lines;
}

void RemoveLevelLines(Mask& mask, int thickness) {
    const cv::Size size = mask.Size();
    const Mask tall = mask.Opened(1, thickness + 1);
    Mask flat = mask - tall;
    const Mask wavy = flat.Opened(thickness, 1).Grown(0, 1);

    Mask lines(size);
    for (int y = 0; y < size.height; ++y) {
        const Run row{y, 0, size.width};
        const int cover = wavy.Count(row);
        if (cover >= kLeastLevelCover * size.width &&
            cover >= kLevelCover * (size.width - tall.Count(row))) {
            lines.Add(row);
        }
    }
    flat &= lines.Grown(0, 1);
    mask -= flat;
}

/// A paw held along the surface is as flat as a ripple, but shorter for its thickness.
void RemoveRipples(Mask& mask, Rows band, int thickness) {
    Mask flat = mask - mask.Opened(1, thickness + 1);
    flat.KeepOnly(band);
    flat &= flat.Grown(0, 1).Opened(kRippleElongation * thickness, 1);
    mask -= flat;
}

}  // namespace

void RemoveThinLines(Mask& mask, const View& view) {
    const int thickness = LineThickness(view);
    RemoveLevelLines(mask, thickness);
    RemoveUprightLines(mask, thickness);
    const int thickestRipple =
        std::max(view.region.height / kHeightPerRippleThickness, kFineRipple + 1);
    RemoveRipples(mask, view.rippleBand, thickestRipple);
    RemoveRipples(mask, view.rippleBand, kFineRipple);
}

}  // namespace gavrolex
