#include "video/avi_file_writer.h"

#include <cstdint>
#include <fstream>
#include <string_view>

#include <opencv2/imgproc.hpp>

namespace {

/// Whether the sizes that the file's top chunks state add up to its own size.
bool IsWholeRiffFile(const std::filesystem::path& path) {
    struct {
        char code[4];
        std::uint32_t size;
    } chunk{};
    std::ifstream file(path, std::ios::binary);
    std::uintmax_t stated = 0;
    while (file.read(reinterpret_cast<char*>(&chunk), sizeof chunk)) {
        if (std::string_view(chunk.code, sizeof chunk.code) != "RIFF") return false;
        stated += sizeof chunk + chunk.size;
        file.seekg(static_cast<std::streamoff>(stated));
    }
    std::error_code error;
    return stated > 0 && stated == std::filesystem::file_size(path, error);
}

}  // namespace

bool CAviFileWriter::Open() {
    const int xvid = cv::VideoWriter::fourcc('X', 'V', 'I', 'D');
    return m_writer.open(m_path.string(), cv::CAP_FFMPEG, xvid, m_frameRate, m_size, true);
}

void CAviFileWriter::WriteFrame(const cv::Mat& frame) {
    cv::Mat fitted = frame;
    if (frame.size() != m_size) cv::resize(frame, fitted, m_size);
    m_writer.write(fitted);
}

// The encoder reports no failed write, so the file itself must tell.
bool CAviFileWriter::Close() {
    m_writer.release();
    return IsWholeRiffFile(m_path);
}
