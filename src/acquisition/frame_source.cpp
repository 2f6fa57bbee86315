/*
 * Gives the camera and video files one interface for frames and their test time. The open
 * functions check that the source works, and warn and return null if it does not. A caller then
 * repeats Grab, processing and AdvanceTime in that order, as the stamp belongs to the frame being
 * processed until AdvanceTime moves it on.
 */
#include "acquisition/frame_source.h"

#include <utility>

#include "analysis/test_sessions.h"
#include "base/clock.h"
#include "base/notices.h"
#include "imports/gavrolex/detectors.h"
#include "imports/reelkin/reelkin.h"
#include "video/camera_capture.h"

namespace {

constexpr int kCameraFrameRate = 15;

/// Copies the frames that the platform page grabs. Its test time is that of the clock.
class CameraSource final : public FrameSource {
public:
    CameraSource(int width, int height)
        : FrameSource({kCameraSource, {}, width, height, kCameraFrameRate}),
          m_frame(width, height) {}

    std::optional<Frame> Grab() override {
        if (!g_pCamera->CopyLastFrame(m_frame)) return std::nullopt;
        const std::uint64_t number = g_pCamera->GetFrameNumber();
        // The number is unset before the first grab, so that one counts as new whatever its
        // number. Later grabs with numbers 7, 7, 8 note a new frame at the first and the last.
        if (number != m_copiedNumber) NoteNewFrame();
        m_copiedNumber = number;
        return Frame{m_frame.GetData(), Info().width, Info().height};
    }

private:
    // Ignores the frame count. The stamp is the clock at the moment AdvanceTime is called: 1250 ms
    // after the source was made gives 1.25.
    float TimeAfter(int) const override {
        return static_cast<float>(static_cast<double>(TheClock().NowMs() - m_startMs) / 1000);
    }

    CFrameBuffer m_frame;
    std::optional<std::uint64_t> m_copiedNumber;
    std::int64_t m_startMs = TheClock().NowMs();
};

/// Its test time counts frames, however fast they are played.
class FileSource final : public FrameSource {
public:
    // The base is initialized before m_reader, so the size and rate are read before the reader is
    // moved away.
    FileSource(const std::string& path, std::unique_ptr<CReelkin> reader)
        : FrameSource({kFileSource, path, reader->GetVideoWidth(), reader->GetVideoHeight(),
                       reader->GetFrameRate()}),
          m_reader(std::move(reader)) {}

    std::optional<Frame> Grab() override {
        std::uint8_t* bytes = m_reader->GrabFrame();
        if (!bytes) return std::nullopt;
        NoteNewFrame();
        return Frame{bytes, Info().width, Info().height};
    }

private:
    float TimeAfter(int framesProcessed) const override {
        return FileFrameTime(framesProcessed, Info().frameRate);
    }

    std::unique_ptr<CReelkin> m_reader;
};

}  // namespace

FrameSource::FrameSource(SourceInfo info) : m_info(std::move(info)) {
    // The change from the last frame of another source is no activity of the animals.
    if (g_pTestDetector) g_pTestDetector->ForgetPreviousFrame();
}

std::unique_ptr<FrameSource> OpenCameraSource() {
    if (!g_pCamera || !g_pCamera->IsRunning()) {
        ShowWarning("打开摄像机失败", "打开摄像机");
        return nullptr;
    }
    // The frame buffer is made for the size that the camera has now.
    return std::make_unique<CameraSource>(g_pCamera->GetWidth(), g_pCamera->GetHeight());
}

std::unique_ptr<FrameSource> OpenVideoFileSource(const std::string& path) {
    auto reader = std::make_unique<CReelkin>(path);
    if (!reader->StratCapture()) {
        ShowWarning("打开视频失败", "打开视频");
        return nullptr;
    }
    return std::make_unique<FileSource>(path, std::move(reader));
}
