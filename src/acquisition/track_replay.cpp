/*
 * Replays a path onto one canvas that keeps what earlier steps drew, with m_index as the point
 * reached so far.
 */
#include "acquisition/track_replay.h"

#include <utility>

#include "model/track_picture.h"

namespace {
constexpr int kPassesPerStep = 25;
}

TrackReplay::TrackReplay(std::vector<Point> points, std::string channelName, cv::Size size)
    : m_points(std::move(points)), m_channelName(std::move(channelName)), m_canvas(size, CV_8UC3) {
    ClearTrackPicture(m_canvas);
}

void TrackReplay::Step() {
    for (int pass = 0; pass < kPassesPerStep && !IsFinished(); ++pass) DrawPass();
    // A path of one point is finished from the start, so it gets its end mark without a pass.
    if (IsFinished()) DrawTrackEnd(m_canvas, m_points.back());
}

void TrackReplay::DrawPass() {
    const bool fromInside = !IsOutside();
    if (fromInside && m_index == 0) DrawTrackStart(m_canvas, m_points.front());
    ++m_index;
    DrawTrackLine(m_canvas, m_points[m_index - 1], m_points[m_index], m_channelName);
    // The point at which the path leaves the channel takes no pass of its own.
    if (fromInside && IsOutside() && !IsFinished()) ++m_index;
}

bool TrackReplay::IsOutside() const {
    return IsOutsideChannel(m_points[m_index].x, m_points[m_index].y, m_channelName);
}
