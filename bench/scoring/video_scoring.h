#pragma once

#include <filesystem>
#include <vector>

#include "analysis/state_statistics.h"
#include "scoring/setup_file.h"

/// The result of one channel's test. Without samples there is none.
struct ChannelScore {
    std::vector<FrameSample> samples;
    std::vector<StateRun> runs;
    Indicators indicators;
};

/// Tests every channel from a video's first frame to its end, or to the platform's test length,
/// with the application's reader, detector and analysis. The set-up's platform takes the video's
/// size and becomes the current one. Throws `std::runtime_error`, with a text for the user, when
/// the video cannot be read or lacks a background frame.
std::vector<ChannelScore> ScoreVideo(const std::filesystem::path& video, ScoringSetup setup);
