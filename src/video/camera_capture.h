#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core/mat.hpp>

#include "base/frame_buffer.h"
#include "video/camera_device.h"

/// The live camera. One caller grabs its frames; others copy the last one grabbed.
///
/// A running camera that has been asked for two seconds, by grabs or by copies, without giving a
/// new frame stops and is closed. Time in which the program did not ask is not held against it.
class CCameraCapture {
public:
    /// Every frame has this size; a camera's picture of another size is scaled.
    CCameraCapture(int width, int height);

    static std::vector<std::string> GetCameraNames();

    /// Sets a camera running and grabs its first frame, so that no earlier picture is copied. False
    /// when there is none of that index, when it gives no picture, and when it is running already.
    bool Open(int index);

    /// The camera stays open, and can still be grabbed from.
    void Stop() { m_running = false; }

    bool IsRunning() const { return m_running; }
    int GetWidth() const { return m_lastFrame.GetWidth(); }
    int GetHeight() const { return m_lastFrame.GetHeight(); }

    /// The newest frame, or null when none came. It is valid until the next grab, and what the
    /// caller draws into it does not reach the copies.
    std::uint8_t* GrabFrame();

    /// Copies nothing and returns false unless the camera runs and `destination` has its size.
    bool CopyLastFrame(CFrameBuffer& destination);
    /// Counts the frames grabbed, over every device. Two copies under one number are of one
    /// picture.
    std::uint64_t GetFrameNumber() const { return m_framesGrabbed; }

private:
    cv::Size FrameSize() const { return {GetWidth(), GetHeight()}; }
    bool OpenDevice(int index);
    void Close();
    void ResetSilence();
    void CountSilence(std::int64_t askedAtMs);

    std::unique_ptr<CameraDevice> m_device;
    int m_deviceIndex = -1;
    bool m_running = false;
    cv::Mat m_image;
    CFrameBuffer m_lastFrame;
    std::uint64_t m_framesGrabbed = 0;
    std::int64_t m_silenceMs = 0;
    std::int64_t m_silenceCountedUntilMs = 0;
};

extern std::unique_ptr<CCameraCapture> g_pCamera;
