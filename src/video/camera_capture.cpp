#include "video/camera_capture.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "base/clock.h"

std::unique_ptr<CCameraCapture> g_pCamera;

namespace {

constexpr std::int64_t kSilenceLimitMs = 2000;

// The pages ask many times a second. A longer gap is the program's own pause.
constexpr std::int64_t kLongestCountedGapMs = 250;

}  // namespace

CCameraCapture::CCameraCapture(int width, int height) : m_lastFrame(width, height) {}

std::vector<std::string> CCameraCapture::GetCameraNames() {
    return TheCameraDriver().GetDeviceNames();
}

bool CCameraCapture::Open(int index) {
    if (index < 0 || index >= std::ssize(GetCameraNames())) return false;
    if (index == m_deviceIndex && m_running) return false;
    // A stopped camera may have been unplugged since, without anybody asking it.
    m_running = (index == m_deviceIndex && GrabFrame()) || OpenDevice(index);
    return m_running;
}

bool CCameraCapture::OpenDevice(int index) {
    Close();
    m_device = TheCameraDriver().Open(index, FrameSize());
    if (!GrabFrame()) {
        Close();
        return false;
    }
    m_deviceIndex = index;
    return true;
}

std::uint8_t* CCameraCapture::GrabFrame() {
    if (!m_device) return nullptr;
    const std::int64_t askedAtMs = TheClock().NowMs();
    if (!m_device->GrabImage(m_image)) {
        CountSilence(askedAtMs);
        return nullptr;
    }
    ResetSilence();
    if (m_image.size() != FrameSize()) {
        cv::resize(m_image, m_image, FrameSize(), 0, 0, cv::INTER_AREA);
    }
    m_lastFrame.CopyFrom(m_image.data, m_image.cols, m_image.rows);
    ++m_framesGrabbed;
    return m_image.data;
}

bool CCameraCapture::CopyLastFrame(CFrameBuffer& destination) {
    CountSilence(TheClock().NowMs());
    return m_running && destination.CopyFrom(m_lastFrame.GetData(), GetWidth(), GetHeight()) > 0;
}

void CCameraCapture::Close() {
    m_device.reset();
    m_deviceIndex = -1;
    m_running = false;
}

void CCameraCapture::ResetSilence() {
    m_silenceMs = 0;
    m_silenceCountedUntilMs = TheClock().NowMs();
}

void CCameraCapture::CountSilence(std::int64_t askedAtMs) {
    if (!m_running) return;
    const std::int64_t now = TheClock().NowMs();
    const std::int64_t gap = std::min(askedAtMs - m_silenceCountedUntilMs, kLongestCountedGapMs);
    m_silenceMs += gap + (now - askedAtMs);
    m_silenceCountedUntilMs = now;
    // A frozen picture would be scored as floating, so a silent camera counts as stopped. It is
    // closed too, because a camera that is plugged in again is a new device.
    if (m_silenceMs >= kSilenceLimitMs) Close();
}
