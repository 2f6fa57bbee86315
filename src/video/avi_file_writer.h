#pragma once

#include <filesystem>

#include <opencv2/core/mat.hpp>
#include <opencv2/videoio.hpp>

/// Writes BGR frames into an XVID AVI file. Destroying it finishes the file.
class CAviFileWriter {
public:
    CAviFileWriter(std::filesystem::path path, int width, int height, int frameRate)
        : m_path(std::move(path)), m_size(width, height), m_frameRate(frameRate) {}

    const std::filesystem::path& GetPath() const { return m_path; }
    int GetFrameRate() const { return m_frameRate; }

    bool Open();
    /// A frame of another size is scaled.
    void WriteFrame(const cv::Mat& frame);
    /// Finishes the file. False when it was not written whole, as on a full disk.
    bool Close();

private:
    std::filesystem::path m_path;
    cv::Size m_size;
    int m_frameRate;
    cv::VideoWriter m_writer;
};
