/*
 * Paints the parts of a made-up scene in grey: a still backdrop, an animal in a given pose and the
 * moving water surface. Each painter sets a Brush on one cylinder's contour and works in
 * hundredths of that square, so the same shapes fit cylinders of different sizes. Animal and
 * surface go straight into the caller's picture. Later strokes cover earlier ones, so the order of
 * calls decides what lies in front: backdrop, animal, surface.
 */
#include "scenes/painting.h"

#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "scenes/dice.h"

namespace scenes {
namespace {

constexpr double kWall = 3;
// Has to equal the percentage in Cylinder::WaterLine, because PaintAnimal splits the animal at
// that row while water and surface are painted at this level. For a contour at y 20 with height
// 200 both give row 100.
constexpr double kWaterLevel = 40;
constexpr double kFloor = 98;

/// Draws with smooth edges, in hundredths of a square of the picture.
class Brush {
public:
    // Copying a cv::Mat copies only its header, so the strokes land in the caller's pixels. The
    // scale comes from the width alone and relies on the contour being square.
    Brush(cv::Mat picture, const cv::Rect& square)
        : m_picture(std::move(picture)), m_origin(square.tl()), m_scale(square.width / 100.0) {}

    /// An oval whose long axis runs from `a` to `b`.
    void Oval(cv::Point2d a, cv::Point2d b, double thickness, double grey) {
        constexpr int kCorners = 28;
        const cv::Point2d along = (b - a) / 2;
        const cv::Point2d across = Across(a, b, thickness);
        std::vector<cv::Point2d> corners;
        for (int i = 0; i < kCorners; ++i) {
            // Angle 0 gives `b`, half a turn gives `a`, and the quarter turns give the widest
            // points, half the thickness from the axis.
            const double angle = 2 * CV_PI * i / kCorners;
            corners.push_back(a + along * (1 + std::cos(angle)) + across * std::sin(angle));
        }
        Fill(corners, grey);
    }

    void Bar(cv::Point2d a, cv::Point2d b, double thickness, double grey) {
        const cv::Point2d across = Across(a, b, thickness);
        Fill({a + across, b + across, b - across, a - across}, grey);
    }

private:
    // Half the thickness, at right angles to the line from `a` to `b`. The two must differ, since
    // their distance is the divisor.
    static cv::Point2d Across(cv::Point2d a, cv::Point2d b, double thickness) {
        return cv::Point2d(a.y - b.y, b.x - a.x) * (thickness / 2 / cv::norm(b - a));
    }

    void Fill(const std::vector<cv::Point2d>& corners, double grey) {
        constexpr int kFractionBits = 8;
        std::vector<cv::Point> fixed;
        for (const cv::Point2d& corner : corners) {
            // Coordinates are passed as integers with 8 fraction bits, so a shape can move by less
            // than a pixel from frame to frame: 10.5 becomes 2688.
            fixed.emplace_back((m_origin + corner * m_scale) * (1 << kFractionBits));
        }
        // The outline must be convex, as bars and ovals are. What falls outside the picture is
        // clipped, which PaintAnimal uses to cut the animal at the water line.
        cv::fillConvexPoly(m_picture, fixed, grey, cv::LINE_AA, kFractionBits);
    }

    cv::Mat m_picture;
    cv::Point2d m_origin;
    double m_scale;
};

/// A step of that length, at an angle from straight down towards the right.
cv::Point2d Step(double angle, double length) {
    return cv::Point2d(std::sin(angle), std::cos(angle)) * length;
}

// The lower half is turned by `bend` and starts 2 before the joint, so that no gap opens there. A
// length of 15 gives a bar of 7.5 and an oval of 9.5.
void PaintLimb(Brush& brush, cv::Point2d root, double angle, double bend, double length,
               double grey) {
    const cv::Point2d joint = root + Step(angle, length / 2);
    brush.Bar(root, joint, 3.6, grey);
    brush.Oval(joint - Step(angle + bend, 2), joint + Step(angle + bend, length / 2), 3.2, grey);
}

// Everything is placed by steps from the shoulders, so moving `pose.x` moves the whole animal.
// Tail and limbs come first, and the trunk then covers their roots.
void PaintBody(Brush& brush, const Pose& pose, double fur, double skin) {
    const double back = -pose.lean;
    const cv::Point2d shoulders(pose.x, pose.y);
    const cv::Point2d hips = shoulders + Step(back, 31 * pose.stretch);

    cv::Point2d tail = hips + Step(back, 4);
    for (int link = 0; link < 4; ++link) {
        // The lean counts 0.8, 0.4, 0 and -0.4 times along the four links, which curls the tail.
        // The swing grows from nothing at the first link.
        const cv::Point2d next =
            tail + Step(back * (0.8 - 0.4 * link) + pose.tailSwing * link / 2, 4);
        brush.Bar(tail, next, 1.8 - 0.25 * link, skin);
        tail = next;
    }
    for (const int side : {-1, 1}) {
        const cv::Point2d outwards = Step(back + side * CV_PI / 2, 5);
        // Terms with `side` mirror the left and right limbs, while a swing is added to both alike
        // and turns them the same way.
        PaintLimb(brush, hips + outwards, back / 2 + side * 0.6 + pose.legSwing, -side * 0.5, 15,
                  skin);
        PaintLimb(brush, shoulders + Step(back, 6) + outwards,
                  back / 3 + side * pose.armLift + pose.armSwing, side * 0.2, 16, skin);
    }
    brush.Oval(shoulders - Step(back, 3), hips + Step(back, 7), 19 * pose.girth, fur);
    brush.Oval(shoulders + Step(back, 4), shoulders - Step(back * 0.8, 13), 12, fur);
}

void PaintClutter(cv::Mat& picture, const Cylinder& cylinder, Dice& dice) {
    Brush brush(picture, cylinder.contour);
    for (int i = 0; i < 14; ++i) {
        const cv::Point2d start(dice.Between(5, 95), dice.Between(5, 95));
        const cv::Point2d end = start + Step(dice.Between(0, 2 * CV_PI), dice.Between(10, 35));
        brush.Bar(start, end, dice.Between(4, 22), dice.Between(20, 170));
    }
    // A label, which would pass for an animal.
    brush.Bar({8, 12}, {38, 12}, 18, 225);
}

}  // namespace

cv::Mat PaintBackdrop(const Design& design) {
    const Palette& palette = design.palette;
    cv::Mat picture(design.size, CV_8U, cv::Scalar(palette.room));
    // The fixed seed repeats the same draws at each call. One Dice runs through all cylinders, so
    // adding a draw changes whatever is drawn after it.
    Dice dice(1);
    for (const Cylinder& cylinder : design.cylinders) {
        Brush brush(picture, cylinder.contour);
        // A vertical bar 94 thick, which fills the space from wall to wall.
        brush.Bar({50, kWaterLevel}, {50, kFloor}, 100 - 2 * kWall, palette.water);
        // After the water, which would hide it, and before the glass, which stays visible in
        // front.
        if (design.cluttered) PaintClutter(picture, cylinder, dice);
        for (const double x : {kWall, 100 - kWall})
            brush.Bar({x, 2}, {x, kFloor}, 1, palette.glass);
        brush.Bar({kWall, kFloor}, {100 - kWall, kFloor}, 1.5, palette.glass);
        for (int dropping = 0; dropping < 3; ++dropping) {
            const cv::Point2d at(dice.Between(10, 86), kFloor - 3);
            brush.Oval(at, at + cv::Point2d(3, 0), 1.4, palette.fur);
        }
    }
    return picture;
}

void PaintAnimal(cv::Mat& picture, const Design& design, const Cylinder& cylinder,
                 const Pose& pose) {
    // The water dims the animal and displaces it, so the two halves are painted apart.
    const auto paintHalf = [&](int top, int bottom, double shift, double dimming) {
        // The brush sees only the rows of its half, and the contour is moved up by `top` to keep
        // the animal in place. The rows must lie within the picture.
        Brush brush(picture.rowRange(top, bottom), cylinder.contour - cv::Point(0, top));
        // With fur 200 and water 100, fur and skin are 200 and 192 above the water, 192 and 184
        // below.
        const auto dimmed = [&](double by) {
            return std::lerp(design.palette.fur, design.palette.water, by);
        };
        Pose seen = pose;
        seen.x += shift;
        PaintBody(brush, seen, dimmed(dimming), dimmed(dimming + 0.08));
    };
    paintHalf(cylinder.Row(0), cylinder.WaterLine(), 0, 0);
    paintHalf(cylinder.WaterLine(), cylinder.Row(100), design.refraction, 0.08);
}

void PaintSurface(cv::Mat& picture, const Design& design, const Cylinder& cylinder, double t) {
    constexpr int kLinks = 16;
    constexpr int kRipples = 3;
    Brush brush(picture, cylinder.contour);
    // The contour's position shifts the phase, so that cylinders do not all ripple in step.
    const double time = t + cylinder.contour.x + cylinder.contour.y;
    const auto wave = [&](int link) {
        const double x = std::lerp(kWall, 100 - kWall, static_cast<double>(link) / kLinks);
        return cv::Point2d(x, kWaterLevel + 0.5 * std::sin(x / 6 + 7 * time));
    };
    for (int link = 0; link < kLinks; ++link) {
        brush.Bar(wave(link), wave(link + 1), design.glareWidth, design.palette.glare);
    }
    for (int ripple = 0; ripple < kRipples; ++ripple) {
        // The start stays between 8 and 76, so a ripple of length 14 ends at 90 at most, inside
        // the glass.
        const cv::Point2d start(42 + 34 * std::sin(1.3 * time + 2.1 * ripple),
                                kWaterLevel + 3 + 1.5 * ripple);
        brush.Bar(start, start + cv::Point2d(14, 0), 0.2, design.palette.glare);
    }
}

}  // namespace scenes
