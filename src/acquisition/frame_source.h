#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/platform.h"

/// A source's picture (24-bit BGR, top-down). It may be drawn into, and is valid until the next
/// grab.
struct Frame {
    std::uint8_t* bytes = nullptr;
    int width = 0;
    int height = 0;
};

struct SourceInfo {
    int type = kCameraSource;
    std::string path;  ///< empty for the camera
    int width = 0;
    int height = 0;
    int frameRate = 0;
};

/// The camera or a video file, as frames stamped with test time.
class FrameSource {
public:
    virtual ~FrameSource() = default;

    const SourceInfo& Info() const { return m_info; }
    int PeriodMs() const { return 1000 / m_info.frameRate; }

    /// Nothing at the end of the file, and once the camera has stopped.
    virtual std::optional<Frame> Grab() = 0;

    /// The stamp of the next frame, in seconds; 0 for the first.
    float TestTime() const { return m_testTime; }
    /// To be called once a frame has been processed.
    void AdvanceTime() { m_testTime = TimeAfter(++m_framesProcessed); }

    /// The stamp of the last frame grabbed that was not the one before once more, as a camera
    /// that has fallen silent gives until it counts as stopped.
    float LastNewFrameTime() const { return m_lastNewFrameTime; }

protected:
    explicit FrameSource(SourceInfo info);

    virtual float TimeAfter(int framesProcessed) const = 0;
    /// For `Grab`, on a frame that it has not given before.
    void NoteNewFrame() { m_lastNewFrameTime = m_testTime; }

private:
    SourceInfo m_info;
    int m_framesProcessed = 0;
    float m_testTime = 0;
    float m_lastNewFrameTime = 0;
};

/// Both give null when the user has been told of a failure. The camera must be running already.
std::unique_ptr<FrameSource> OpenCameraSource();
std::unique_ptr<FrameSource> OpenVideoFileSource(const std::string& path);
