#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <QPoint>
#include <opencv2/core.hpp>

#include "support/temp_folder.h"

/// A few seconds of four animals, for the camera and as a file, and files that are no such video.
class Footage {
public:
    /// The middle of each cylinder. A new channel lies over the first.
    static constexpr QPoint kCylinders[] = {{150, 150}, {490, 150}, {150, 330}, {490, 330}};

    Footage();

    /// What a camera shows at that time.
    cv::Mat PictureAt(std::int64_t ms) const;
    std::filesystem::path Video() const { return m_folder / "水缸_1.avi"; }
    /// A video of another size, half a video, noise, an empty file, a folder, and no file at all.
    const std::vector<std::filesystem::path>& WrongFiles() const { return m_wrongFiles; }

private:
    TempFolder m_folder;
    std::vector<cv::Mat> m_frames;
    std::vector<std::filesystem::path> m_wrongFiles;
};
