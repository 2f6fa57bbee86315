#pragma once

#include <string_view>
#include <vector>

#include <opencv2/core/types.hpp>

namespace scenes {

struct Cylinder {
    cv::Rect contour;  ///< a square
    bool occupied = true;

    /// The row at that percentage of the contour's height.
    int Row(int percent) const { return contour.y + contour.height * percent / 100; }
    int UpLine() const { return Row(30); }
    int WaterLine() const { return Row(40); }
    int DownLine() const { return Row(70); }
};

/// Grey levels.
struct Palette {
    int room;
    int water;
    int glass;
    int glare;  ///< the water line and the ripples
    int fur;
};

/// What a scene shows, and how a user would set the platform up for it.
struct Design {
    std::string_view name;
    cv::Size size{640, 480};
    int frameRate = 25;
    std::vector<Cylinder> cylinders{};
    Palette palette{};
    double noise = 3;          ///< standard deviation in grey levels
    double flicker = 0.02;     ///< the lamp's largest relative change
    double glareWidth = 1;     ///< in hundredths of the cylinder
    double refraction = 0;     ///< how far the part under water is displaced, likewise
    bool cluttered = false;    ///< with things as bright as the animal, and a sampled background
    bool startsEmpty = false;  ///< the first frame, which is that background, shows no animals
    std::string_view platformKeys{};
    std::string_view channelKeys{};
};

const std::vector<Design>& AllDesigns();

}  // namespace scenes
