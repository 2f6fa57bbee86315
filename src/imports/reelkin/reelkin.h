#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

/// Reads a local AVI file frame by frame, on the calling thread.
///
/// Frame k is the k-th chunk of the file's first video stream, in the order in which its RIFF
/// parts and movi lists hold them, whatever its indexes and time stamps say. A chunk that is
/// empty, destroyed or cannot be decoded, or whose picture never comes, shows the previous picture
/// again, and a slot before the first picture is black, so that counting frames keeps time.
class CReelkin {
public:
    explicit CReelkin(const std::filesystem::path& path);
    ~CReelkin();
    CReelkin(const CReelkin&) = delete;
    CReelkin& operator=(const CReelkin&) = delete;

    /// Opens the file at its first frame. False unless it is an AVI video with a frame rate and a
    /// whole frame that can be decoded.
    bool StratCapture();

    /// Makes the next `GrabFrame` give the first frame again.
    bool reStartCapture();

    /// In pixels, as the first picture has them; 0 until the file is open. Every frame has this
    /// size, also after a restart.
    int GetVideoWidth() const { return m_width; }
    int GetVideoHeight() const { return m_height; }

    /// Frames a second, rounded to the nearest whole number: 1 to 1000 once the file is open.
    int GetFrameRate() const { return m_frameRate; }

    /// The next frame (24-bit BGR, top-down, width x height x 3 bytes), or null at the end of the
    /// file. The caller may draw into it; it is valid until the next call.
    std::uint8_t* GrabFrame();

private:
    class Reading;

    bool Start();
    bool Open();

    std::filesystem::path m_path;
    std::unique_ptr<Reading> m_reading;
    std::vector<std::uint8_t> m_frame;
    int m_width = 0;
    int m_height = 0;
    int m_frameRate = 0;
    /// Whether the decoder is told the size that the file's header states.
    bool m_statedSize = true;
};
