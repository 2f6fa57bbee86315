/*
 * Turns recorded samples into a picture: the samples are thinned to points some distance apart,
 * cubic Bezier curves are laid through these, and the dense points on the curves are joined by
 * short lines. DrawTrackPicture runs the whole path by calling the smaller functions in order. No
 * state is kept here; the channel outline that limits the lines is looked up through g_pPlatform
 * for each line.
 */
#include "model/track_picture.h"

#include <array>
#include <cstdlib>

#include <opencv2/imgproc.hpp>

#include "model/platform.h"

namespace {

constexpr int kThinningDistance = 10;
constexpr float kControlPointPull = 0.6f;
constexpr double kCurveStep = 0.005;
constexpr int kDotRadius = 4;

Point Midpoint(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

/// The control points on both sides of one point of the curve.
struct Controls {
    Point before;
    Point after;
};

// The midpoints of the two adjoining sides are shifted so that their own midpoint lands on the
// point. Both controls and the point then lie on one line, and adjoining curves meet without a
// corner. With (0,0), (100,100) and (200,0), a is (50,50), b is (150,50) and k is (100,50), so the
// controls lie 50 * 0.6 = 30 to each side, at (70,100) and (130,100).
Controls ControlsOf(Point previous, Point point, Point next) {
    const Point a = Midpoint(previous, point);
    const Point b = Midpoint(point, next);
    const Point k = Midpoint(a, b);
    const auto pull = [&](Point towards) {
        return Point{point.x + MultiplyCoordinate(towards.x - k.x, kControlPointPull),
                     point.y + MultiplyCoordinate(towards.y - k.y, kControlPointPull)};
    };
    return {pull(a), pull(b)};
}

/// From its start over the two control points to its end; t runs the other way, from 1 to 0.
using Bezier = std::array<Point, 4>;

float BezierCoordinate(double t, const Bezier& curve, int Point::*axis) {
    const double s = static_cast<float>(1 - t);
    return static_cast<float>(s * s * s * curve[3].*axis) +
           static_cast<float>(t * s * s * (3 * curve[2].*axis)) +
           static_cast<float>(t * t * s * (3 * curve[1].*axis)) +
           static_cast<float>(t * t * t * curve[0].*axis);
}

float BezierPointX(float t, const Bezier& curve) {
    return BezierCoordinate(t, curve, &Point::x);
}

float BezierPointY(float t, const Bezier& curve) {
    return BezierCoordinate(t, curve, &Point::y);
}

cv::Scalar ToBgr(Color color) {
    return cv::Scalar(color.blue, color.green, color.red);
}

void DrawDot(cv::Mat& image, Point at, Color color) {
    cv::circle(image, {at.x, at.y}, kDotRadius, ToBgr(color), cv::FILLED, cv::LINE_8);
}

}  // namespace

// Without a platform, a channel or an outline the answer is false, so DrawTrackLine then draws
// without a limit.
bool IsOutsideChannel(int x, int y, std::string_view channelName) {
    const auto channel = g_pPlatform ? g_pPlatform->FindChannel(channelName) : nullptr;
    return channel && channel->GetOutline() && !channel->GetOutline()->Contains(x, y);
}

std::vector<Point> SmoothPolyline(std::span<const Point> points) {
    const std::size_t count = points.size();
    // The neighbours wrap round, so the first point takes the last one as its previous. Adding
    // count before subtracting 1 keeps the unsigned index from dropping below zero.
    const auto controls = [&](std::size_t i) {
        return ControlsOf(points[(i + count - 1) % count], points[i], points[(i + 1) % count]);
    };
    std::vector<Point> smooth;
    // Comparing i + 1 with count avoids an unsigned underflow, so no points or a single one give
    // an empty result.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Bezier curve{points[i], controls(i).after, controls(i + 1).before, points[i + 1]};
        // t is rounded to float at each step, so the number of points and how near the last t
        // comes to 0 depend on this type and step.
        for (float t = 1; t >= 0; t = static_cast<float>(t - kCurveStep)) {
            smooth.push_back({static_cast<int>(BezierPointX(t, curve)),
                              static_cast<int>(BezierPointY(t, curve))});
        }
    }
    return smooth;
}

std::vector<Point> BuildTrackPolyline(std::span<const FrameSample> samples) {
    if (samples.empty()) return {};
    std::vector<Point> kept{{samples.front().x, samples.front().y}};
    for (std::size_t i = 1; i < samples.size(); i += 2) {
        const Point at{samples[i].x, samples[i].y};
        // The distance is the sum over both axes: from (0,0), a sample at (6,4) gives 10 and is
        // dropped, while (6,5) gives 11 and is kept.
        if (std::abs(at.x - kept.back().x) + std::abs(at.y - kept.back().y) > kThinningDistance) {
            kept.push_back(at);
        }
    }
    // Added without the distance check, so that the path ends at the last sample. A lone sample
    // thus becomes two equal points, the fewest from which SmoothPolyline returns a curve.
    kept.push_back({samples.back().x, samples.back().y});
    return SmoothPolyline(kept);
}

void ClearTrackPicture(cv::Mat& image) {
    image.setTo(cv::Scalar::all(255));
}

void DrawTrackStart(cv::Mat& image, Point at) {
    DrawDot(image, at, kRed);
}

void DrawTrackLine(cv::Mat& image, Point from, Point to, std::string_view channelName) {
    if (IsOutsideChannel(from.x, from.y, channelName)) return;
    if (IsOutsideChannel(to.x, to.y, channelName)) return;
    cv::line(image, {from.x, from.y}, {to.x, to.y}, ToBgr(kGreen), 1, cv::LINE_8);
}

void DrawTrackEnd(cv::Mat& image, Point at) {
    DrawDot(image, at, kBlue);
}

bool DrawTrackPicture(cv::Mat& image, std::span<const FrameSample> samples,
                      std::string_view channelName) {
    // Cleared before the check for points, so the image turns white even when there are no
    // samples.
    ClearTrackPicture(image);
    const std::vector<Point> points = BuildTrackPolyline(samples);
    if (points.empty()) return false;
    DrawTrackStart(image, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        DrawTrackLine(image, points[i - 1], points[i], channelName);
    }
    // Drawn last, so that the blue dot lies on top of the lines. Neither dot is checked against
    // the channel outline.
    DrawTrackEnd(image, points.back());
    return true;
}
