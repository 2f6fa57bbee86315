#pragma once

#include <string>
#include <vector>

#include <opencv2/core/mat.hpp>

#include "model/drawing_surface.h"

/// Draws a path bit by bit on a white canvas, leaving out what lies outside its channel.
class TrackReplay {
public:
    static constexpr int kStepPeriodMs = 40;

    /// There must be at least one point.
    TrackReplay(std::vector<Point> points, std::string channelName, cv::Size size);

    /// Goes on by up to 25 segments.
    void Step();
    bool IsFinished() const { return m_index + 1 == m_points.size(); }
    /// A BGR picture.
    const cv::Mat& Canvas() const { return m_canvas; }

private:
    void DrawPass();
    bool IsOutside() const;

    std::vector<Point> m_points;
    std::string m_channelName;
    cv::Mat m_canvas;
    std::size_t m_index = 0;
};
