#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <opencv2/core/mat.hpp>

#include "model/drawing_surface.h"
#include "model/track_arrays.h"

/// True only when the current platform has that channel and its outline does not contain the point.
bool IsOutsideChannel(int x, int y, std::string_view channelName);

/// The points of a curve through the given ones: 201 from each to the next.
std::vector<Point> SmoothPolyline(std::span<const Point> points);

/// The path that the animal swam, thinned and smoothed; empty without samples.
std::vector<Point> BuildTrackPolyline(std::span<const FrameSample> samples);

// The strokes of a track picture on a BGR image.
void ClearTrackPicture(cv::Mat& image);
void DrawTrackStart(cv::Mat& image, Point at);
/// Left out when either end lies outside the channel.
void DrawTrackLine(cv::Mat& image, Point from, Point to, std::string_view channelName);
void DrawTrackEnd(cv::Mat& image, Point at);

/// The whole path in green on white, from a red dot to a blue one. False without samples.
bool DrawTrackPicture(cv::Mat& image, std::span<const FrameSample> samples,
                      std::string_view channelName);
