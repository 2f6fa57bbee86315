/*
 * Renders a short scene into memory, writes it as a video and derives the unusable files from it.
 * The camera's pictures and the video come from the same frames. The video has to be written
 * before its bytes can be cut up.
 */
#include "footage.h"

#include <stdexcept>

#include "base/files.h"
#include "scenes/scene.h"
#include "video/avi_file_writer.h"

namespace {

// Few frames make a second of testing cheap.
constexpr int kFrameRate = 5;
constexpr int kSeconds = 8;

void WriteVideo(const std::filesystem::path& path, const std::vector<cv::Mat>& frames,
                cv::Size size) {
    CAviFileWriter writer(path, size.width, size.height, kFrameRate);
    if (!writer.Open()) throw std::runtime_error("cannot write " + path.string());
    for (const cv::Mat& frame : frames) writer.WriteFrame(frame);
}

}  // namespace

Footage::Footage() {
    const Scene scene("sample", kSeconds);
    // Skips frames to get down to kFrameRate. The scene's own rate must not be lower, or the step
    // would be 0 and the loop endless.
    for (int number = 0; number < scene.FrameCount(); number += scene.FrameRate() / kFrameRate) {
        m_frames.push_back(scene.Frame(number));
    }
    WriteVideo(Video(), m_frames, m_frames.front().size());

    const auto wrong = [this](const char* name) {
        return m_wrongFiles.emplace_back(m_folder / name);
    };
    const std::string bytes = ReadWholeFile(Video()).value();
    WriteVideo(wrong("small.avi"), m_frames, {160, 120});
    WriteWholeFile(wrong("half.avi"), bytes.substr(0, bytes.size() / 2));
    WriteWholeFile(wrong("noise.avi"), bytes.substr(bytes.size() / 2));
    WriteWholeFile(wrong("empty.avi"), "");
    std::filesystem::create_directory(wrong("folder.avi"));
    // Only noted, not created.
    wrong("missing/%s.avi");
}

cv::Mat Footage::PictureAt(std::int64_t ms) const {
    // Starts over after the last frame. 1300 ms gives 1300 * 5 / 1000 = 6, the seventh picture.
    // Its pixels are shared with m_frames, so a caller must not draw into it.
    return m_frames[ms * kFrameRate / 1000 % m_frames.size()];
}
