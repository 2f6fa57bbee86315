#pragma once

#include <optional>

#include <opencv2/core/mat.hpp>

#include "imports/gavrolex/background.h"
#include "imports/gavrolex/fixtures.h"
#include "imports/gavrolex/measures.h"
#include "imports/gavrolex/settings.h"

namespace gavrolex {

/// Follows one channel from frame to frame. Frames are BGR pictures.
class ChannelDetector {
public:
    void SampleBackground(const cv::Mat& frame);
    void ForgetPreviousFrame();

    std::optional<GX_MouseTarget> Detect(const cv::Mat& frame, const ChannelSettings& settings,
                                         const SizeLimits& limits, bool useBackground);

private:
    void Configure(const ChannelSettings& settings, cv::Size frameSize);
    void TakePicture(const cv::Mat& frame);
    void FollowGrain(float grain);
    cv::Mat Smoothed(const cv::Mat& grey) const;
    Mask SelectByGrey(const std::optional<ChangeTest>& test);
    void RemoveBackground(Mask& mask);
    int Contrast(const Piece& animal) const;

    ChannelSettings m_settings;
    cv::Size m_frameSize;
    View m_view;

    cv::Mat m_sample;                        ///< whole and grey, as the contour may move
    std::optional<Background> m_background;  ///< made from it when needed

    float m_grain = 0;
    bool m_smoothing = false;
    cv::Mat m_grey;
    cv::Mat m_previous;
    std::optional<Mask> m_selected;           ///< by grey, in the latest frame
    std::optional<SizeLimits> m_foundWithin;  ///< set when that frame had an animal
    std::optional<Fixtures> m_fixtures;
    AreaScale m_areaScale;
};

}  // namespace gavrolex
