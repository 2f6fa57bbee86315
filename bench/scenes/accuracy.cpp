/*
 * Writes a scene to a video, scores that video and measures how far each channel's result agrees
 * with the bouts the scene was made from. The file must be written before it is scored, and scores
 * are matched to the scene's channels by their order alone.
 */
#include "scenes/accuracy.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "scoring/video_scoring.h"

namespace {

Accuracy Compare(const Scene& scene, int channel, const ChannelScore& score) {
    // A test starts with the first frame after time 0, and its times count from there.
    const double start = 1.0 / scene.FrameRate();
    // Frame 0 is left out: 300 frames at 30 a second leave 299, or 9.97 s. A scene needs at least
    // two frames, as this count is a divisor.
    const double seconds = (scene.FrameCount() - 1) * start;
    Accuracy accuracy{.occupied = !scene.Bouts(channel).empty(),
                      .found = 100.0 * score.samples.size() / (scene.FrameCount() - 1)};
    if (score.samples.empty()) return accuracy;

    double right = 0;
    double floating = 0;
    for (const StateRun& bout : scene.Bouts(channel)) {
        // Bouts count from frame 0 and runs from frame 1, so bouts move one frame earlier; the
        // first would start below 0.
        const double from = std::max(bout.start - start, 0.0);
        const double to = bout.end - start;
        if (bout.state == State::Floating) floating += to - from;
        for (const StateRun& run : score.runs) {
            if (run.state != bout.state) continue;
            // A bout from 5 to 12 and a run from 6 to 13 share 6 s; a pair that does not meet
            // gives a negative length, raised to 0.
            right +=
                std::max(std::min<double>(run.end, to) - std::max<double>(run.start, from), 0.0);
        }
    }
    accuracy.stateRight = 100 * right / seconds;
    const Indicators& reported = score.indicators;
    accuracy.floatingError =
        100 * (reported[State::Floating].duration / reported.totalTime - floating / seconds);
    return accuracy;
}

}  // namespace

bool Accuracy::IsGoodEnough() const {
    return occupied ? found >= 99 && stateRight >= 95 && std::abs(floatingError) <= 2 : found == 0;
}

std::vector<Accuracy> MeasureAccuracy(const Scene& scene, const std::filesystem::path& video) {
    if (!scene.WriteAvi(video)) throw std::runtime_error("无法写入 " + video.string());
    std::vector<Accuracy> channels;
    for (int channel = 0;
         const ChannelScore& score : ScoreVideo(video, ParseSetup(scene.SetupText()))) {
        channels.push_back(Compare(scene, channel++, score));
    }
    return channels;
}
