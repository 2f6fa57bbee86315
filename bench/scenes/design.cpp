/*
 * Holds the fixed list of scene designs, which vary in picture size, frame rate, layout, light and
 * disturbances. Grid places equal square cylinders for all but the last design, which sets out its
 * single unoccupied one by hand. A member that a design does not name keeps its default, and those
 * named must follow the order of their declaration.
 */
#include "scenes/design.h"

namespace scenes {
namespace {

constexpr Palette kSoftLight{.room = 30, .water = 52, .glass = 95, .glare = 112, .fur = 220};
constexpr Palette kHardLight{.room = 35, .water = 60, .glass = 165, .glare = 190, .fur = 215};
// Here the fur is darker than everything around it; in the other two palettes it is the brightest
// value.
constexpr Palette kBacklight{.room = 205, .water = 175, .glass = 75, .glare = 250, .fur = 38};

// Cylinders are listed row by row, left to right, and `pitch` runs from corner to corner, not from
// gap to gap. For "sixteen" the last corner is at 24 + 3 * 160 = 504 and 4 + 3 * 120 = 364, so the
// grid ends at 616 by 476. With a single row the pitch's height has no effect.
std::vector<Cylinder> Grid(cv::Point first, int side, cv::Size count, cv::Size pitch) {
    std::vector<Cylinder> cylinders;
    for (int row = 0; row < count.height; ++row) {
        for (int column = 0; column < count.width; ++column) {
            const cv::Point corner = first + cv::Point(column * pitch.width, row * pitch.height);
            cylinders.push_back({{corner, cv::Size(side, side)}});
        }
    }
    return cylinders;
}

}  // namespace

const std::vector<Design>& AllDesigns() {
    // Built on the first call and kept until the program ends, so callers may hold references to
    // its designs.
    static const std::vector<Design> designs{
        {.name = "sample",
         .cylinders = Grid({100, 100}, 100, {2, 2}, {340, 180}),
         .palette = kSoftLight},
        {.name = "white-on-dark",
         .frameRate = 30,
         .cylinders = Grid({30, 100}, 280, {2, 1}, {300, 0}),
         .palette = kHardLight,
         .noise = 5,
         .flicker = 0.04,
         .refraction = 2},
        {.name = "black-on-light",
         .size = {480, 240},
         .frameRate = 15,
         .cylinders = Grid({25, 20}, 200, {2, 1}, {230, 0}),
         .palette = kBacklight,
         .noise = 4,
         .glareWidth = 3,
         .refraction = 3,
         .platformKeys = "StruggleUpAreaThresh=0.6\nStruggleDownAreaThresh=0.6\n",
         .channelKeys = "LowThreshold=0\nHighThreshold=90\n"
                        "WaterSurfaceLowThresh=0\nWaterSurfaceHighThresh=90\n"},
        {.name = "cluttered",
         .size = {480, 240},
         .cylinders = Grid({25, 20}, 200, {2, 1}, {230, 0}),
         .palette = kHardLight,
         .cluttered = true,
         .startsEmpty = true,
         .platformKeys = "Arithmetic=1\n"},
        {.name = "cluttered-late-sample",
         .size = {480, 240},
         .frameRate = 30,
         .cylinders = Grid({25, 20}, 200, {2, 1}, {230, 0}),
         .palette = kHardLight,
         .cluttered = true,
         .platformKeys = "Arithmetic=1\nTotalAreaThresh=0.6\nTotalActivityThresh=4\n"},
        {.name = "sixteen",
         .cylinders = Grid({24, 4}, 112, {4, 4}, {160, 120}),
         .palette = kHardLight},
        {.name = "empty",
         .size = {320, 240},
         .cylinders = {{.contour = {60, 20, 200, 200}, .occupied = false}},
         .palette = kHardLight,
         .noise = 6,
         .flicker = 0.04,
         .glareWidth = 2},
    };
    return designs;
}

}  // namespace scenes
