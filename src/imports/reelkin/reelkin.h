#pragma once

#include <cstdint>
#include <filesystem>

#include <opencv2/core/mat.hpp>
#include <opencv2/videoio.hpp>

/// Reads a local AVI file frame by frame.
class CReelkin {
public:
    explicit CReelkin(const std::filesystem::path& path);
    CReelkin(const CReelkin&) = delete;
    CReelkin& operator=(const CReelkin&) = delete;

    /// Opens the file at its first frame. False unless it is an AVI video that can be decoded and
    /// has a frame rate.
    bool StratCapture();

    /// Makes the next `GrabFrame` give the first frame again.
    bool reStartCapture();

    /// In pixels; 0 until the file is open.
    int GetVideoWidth() const { return m_size.width; }
    int GetVideoHeight() const { return m_size.height; }

    /// Frames a second, rounded to the nearest whole number: 1 to 1000 once the file is open.
    int GetFrameRate() const;

    /// The next frame (24-bit BGR, top-down, width x height x 3 bytes), or null at the end of the
    /// file. The caller may draw into it; it is valid until the next call.
    /// A frame that the file left out or that is damaged is made up with the following one, so that
    /// counting frames keeps time.
    std::uint8_t* GrabFrame();

private:
    bool OpenDecoder();
    bool DecodePicture();

    std::filesystem::path m_path;
    cv::VideoCapture m_decoder;
    cv::Mat m_frame;
    cv::Size m_size;
    double m_frameRate = 0;
    double m_startMs = 0;
    std::int64_t m_framesGiven = 0;
    /// How many frames the file has up to and including the decoded picture.
    std::int64_t m_framesDecoded = 0;
};
