/*
 * Keeps a list of named channels, each pairing its settings with a detector of its own, and runs
 * every frame through all of them. The setters only store numbers, which reach a detector with the
 * next frame. A channel must be added before its setters have any effect, and the video size must
 * be set before a background is sampled.
 */
#include "imports/gavrolex/gavrolex.h"

#include <algorithm>

#include <opencv2/core.hpp>

#include "base/frame_buffer.h"
#include "imports/gavrolex/channel_detector.h"

using gavrolex::ChannelDetector;
using gavrolex::ChannelSettings;

namespace {

/// A header on the caller's bytes, which are only read.
cv::Mat AsPicture(const std::uint8_t* frame, int width, int height) {
    // The picture neither copies nor owns the bytes, so they must outlive it. Without a stride,
    // rows follow each other directly: 640 pixels take 1920 bytes.
    return {height, width, CV_8UC3, const_cast<std::uint8_t*>(frame)};
}

}  // namespace

CGavrolex::CGavrolex() {
    // The program runs on one thread, and OpenCV would hand large pictures to a pool of its own.
    cv::setNumThreads(0);
}

// Defined here because the header only declares `ChannelDetector`, and `unique_ptr` needs the
// whole type to delete it.
CGavrolex::~CGavrolex() = default;

void CGavrolex::SetVideoSize(int width, int height) {
    m_videoWidth = width;
    m_videoHeight = height;
}

void CGavrolex::SetMouseColorType(GX_TARGET_COLOR algorithm) {
    m_algorithm = algorithm;
}

void CGavrolex::SetMouseSize(int widthMin, int widthMax, int heightMin, int heightMax) {
    m_sizeLimits = {widthMin, widthMax, heightMin, heightMax};
}

void CGavrolex::AddChannel(const std::string& name) {
    Channel* channel = Find(name);
    // Growing the vector may move the channels, so a pointer from `Find` must not be kept across
    // this call.
    if (!channel) channel = &m_channels.emplace_back();
    *channel = {name, {}, std::make_unique<ChannelDetector>()};
}

void CGavrolex::DeleteChannel(const std::string& name) {
    std::erase_if(m_channels, [&](const Channel& channel) { return channel.name == name; });
}

void CGavrolex::SetContour(const std::string& name, int left, int top, int right, int bottom) {
    // Sorting each pair lets the corners come in any order: left 300 and right 100 are stored as
    // 100 and 300.
    Set(name, &ChannelSettings::left, std::min(left, right));
    Set(name, &ChannelSettings::top, std::min(top, bottom));
    Set(name, &ChannelSettings::right, std::max(left, right));
    Set(name, &ChannelSettings::bottom, std::max(top, bottom));
}

void CGavrolex::SetWaterSurfaceLine(const std::string& name, int y) {
    Set(name, &ChannelSettings::waterLine, y);
}

void CGavrolex::SetStruggleUpAreaLine(const std::string& name, int y) {
    Set(name, &ChannelSettings::upLine, y);
}

void CGavrolex::SetStruggleDownAreaLine(const std::string& name, int y) {
    Set(name, &ChannelSettings::downLine, y);
}

void CGavrolex::SetBinaryMinThresh(const std::string& name, int grey) {
    Set(name, &ChannelSettings::bodyLow, grey);
}

void CGavrolex::SetBinaryMaxThresh(const std::string& name, int grey) {
    Set(name, &ChannelSettings::bodyHigh, grey);
}

void CGavrolex::SetWaterSurfaceBinaryMinThresh(const std::string& name, int grey) {
    Set(name, &ChannelSettings::waterLow, grey);
}

void CGavrolex::SetWaterSurfaceBinaryMaxThresh(const std::string& name, int grey) {
    Set(name, &ChannelSettings::waterHigh, grey);
}

void CGavrolex::ResampleBackground(const std::string& name, std::span<const std::uint8_t> frame) {
    Channel* channel = Find(name);
    // An empty frame would match a byte count of 0, so it is refused separately.
    if (!channel || frame.empty() || frame.size() != FrameByteCount(m_videoWidth, m_videoHeight)) {
        return;
    }
    channel->detector->SampleBackground(AsPicture(frame.data(), m_videoWidth, m_videoHeight));
}

void CGavrolex::ForgetPreviousFrame() {
    // The sampled picture survives this, so a restarted source needs no new sample.
    for (Channel& channel : m_channels) channel.detector->ForgetPreviousFrame();
}

int CGavrolex::Gavrolex(const std::uint8_t* frame, int width, int height,
                        std::span<GX_MouseTarget> targets) {
    if (!frame || FrameByteCount(width, height) == 0) return 0;
    const cv::Mat picture = AsPicture(frame, width, height);
    const bool useBackground = m_algorithm == GX_NON_UNIFORM_BACKGROUND;

    // Channels for which there is no room are followed too, so that none has a stale frame.
    std::size_t count = 0;
    for (Channel& channel : m_channels) {
        const auto target =
            channel.detector->Detect(picture, channel.settings, m_sizeLimits, useBackground);
        // A channel without an animal leaves no gap: if only the first and third have one, they
        // fill targets 0 and 1.
        if (target && count < targets.size()) targets[count++] = *target;
    }
    return static_cast<int>(count);
}

CGavrolex::Channel* CGavrolex::Find(const std::string& name) {
    const auto found = std::ranges::find(m_channels, name, &Channel::name);
    return found == m_channels.end() ? nullptr : &*found;
}

void CGavrolex::Set(const std::string& name, int ChannelSettings::*field, int value) {
    // `Detect` compares the settings with those it last used, so several changes between two
    // frames cost one rebuild.
    if (Channel* channel = Find(name)) channel->settings.*field = value;
}
