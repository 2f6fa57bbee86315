#pragma once

#include <filesystem>
#include <vector>

#include "scenes/scene.h"

/// How one channel's result compares with the truth. Shares are in percent.
struct Accuracy {
    bool occupied = false;
    double found = 0;          ///< of the frames from the test's start
    double stateRight = 0;     ///< of the scene's time; time that no run covers is wrong
    double floatingError = 0;  ///< the reported floating share less the true one

    /// Found in 99% of the frames, right 95% of the time, floating within 2 points; and in an
    /// empty cylinder, nothing found.
    bool IsGoodEnough() const;
};

/// Writes the scene to `video` and scores that file with the scene's own set-up.
std::vector<Accuracy> MeasureAccuracy(const Scene& scene, const std::filesystem::path& video);
