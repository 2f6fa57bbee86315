#pragma once

namespace gavrolex {

/// What the user sets for one channel. Positions are in frame pixels, limits in grey levels.
struct ChannelSettings {
    int left = 100;
    int top = 100;
    int right = 200;
    int bottom = 200;
    int waterLine = 140;
    int upLine = 130;
    int downLine = 170;
    int bodyLow = 130;
    int bodyHigh = 255;
    int waterLow = 130;
    int waterHigh = 255;

    bool operator==(const ChannelSettings&) const = default;
};

/// Inclusive limits on the box round an animal, in pixels.
struct SizeLimits {
    int widthMin = 30;
    int widthMax = 400;
    int heightMin = 30;
    int heightMax = 400;

    bool Admit(int width, int height) const {
        return width >= widthMin && width <= widthMax && height >= heightMin && height <= heightMax;
    }
    bool operator==(const SizeLimits&) const = default;
};

}  // namespace gavrolex
