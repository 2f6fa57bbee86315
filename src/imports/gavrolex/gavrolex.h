#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "imports/gavrolex/mouse_target.h"
#include "imports/gavrolex/settings.h"

namespace gavrolex {
class ChannelDetector;
}

/// The recognition algorithm; the numbers are those of a platform's `Arithmetic`.
enum GX_TARGET_COLOR {
    GX_UNIFORM_BACKGROUND = 0,     ///< the animal is what lies within the grey limits
    GX_NON_UNIFORM_BACKGROUND = 1  ///< and also differs from the sampled background, if any
};

/// Finds the animal in every channel of a frame (24-bit BGR, top-down, no padding).
/// It starts with the values of a new platform, and a channel with those of a new channel.
/// Any number is safe, and a call with an unknown channel name does nothing.
class CGavrolex {
public:
    CGavrolex();
    ~CGavrolex();

    /// The size of the frames that `ResampleBackground` is given.
    void SetVideoSize(int width, int height);
    void SetMouseColorType(GX_TARGET_COLOR algorithm);

    /// Inclusive limits on the box round all pieces of an animal, in pixels. One that was found in
    /// the previous frame is kept down to three quarters of the two lower limits.
    void SetMouseSize(int widthMin, int widthMax, int heightMin, int heightMax);

    /// A channel that already bears the name starts afresh and keeps its place.
    void AddChannel(const std::string& name);
    void DeleteChannel(const std::string& name);

    void SetContour(const std::string& name, int left, int top, int right, int bottom);
    void SetWaterSurfaceLine(const std::string& name, int y);
    void SetStruggleUpAreaLine(const std::string& name, int y);
    void SetStruggleDownAreaLine(const std::string& name, int y);

    /// Inclusive grey limits; those of the water surface hold in a strip of 7 to 13 rows along it.
    void SetBinaryMinThresh(const std::string& name, int grey);
    void SetBinaryMaxThresh(const std::string& name, int grey);
    void SetWaterSurfaceBinaryMinThresh(const std::string& name, int grey);
    void SetWaterSurfaceBinaryMaxThresh(const std::string& name, int grey);

    /// Ignores a frame that has not the video's size. The background serves frames of that size.
    /// An animal that is in it is found once it has moved.
    void ResampleBackground(const std::string& name, std::span<const std::uint8_t> frame);

    /// For a source that starts or restarts: the next frame is every channel's first.
    void ForgetPreviousFrame();

    /// Writes at most one target per channel, in the order in which the channels were added and as
    /// many as `targets` holds, and returns their number.
    ///
    /// A channel's first frame gives position and areas, with activities of 0; so does the first
    /// after its contour or the frame size has changed. While an animal is too large for 16 signed
    /// bits, its three areas are divided by one power of two, which keeps their relative changes.
    int Gavrolex(const std::uint8_t* frame, int width, int height,
                 std::span<GX_MouseTarget> targets);

private:
    struct Channel {
        std::string name;
        gavrolex::ChannelSettings settings;
        std::unique_ptr<gavrolex::ChannelDetector> detector;
    };

    Channel* Find(const std::string& name);
    void Set(const std::string& name, int gavrolex::ChannelSettings::*field, int value);

    int m_videoWidth = 640;
    int m_videoHeight = 480;
    GX_TARGET_COLOR m_algorithm = GX_UNIFORM_BACKGROUND;
    gavrolex::SizeLimits m_sizeLimits;
    std::vector<Channel> m_channels;
};
