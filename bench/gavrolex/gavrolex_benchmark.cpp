// The detector's time for a frame, to be read against that of merely turning the frame grey.

#include <array>

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include "analysis/detector_setup.h"
#include "scenes/scene.h"

namespace {

void TurnGrey(benchmark::State& state) {
    // With 0, OpenCV runs its functions on the calling thread alone. The setting is process-wide
    // and nothing here sets it back, so it also holds for benchmarks that run later.
    cv::setNumThreads(0);
    const cv::Mat frame = Scene("sixteen", 1).Frame(0);
    cv::Mat grey;
    for (auto _ : state) cv::cvtColor(frame, grey, cv::COLOR_BGR2GRAY);
}
BENCHMARK(TurnGrey);

void Detect(benchmark::State& state, const char* name) {
    const Scene scene(name, 2);
    std::vector<cv::Mat> frames;
    // Making the pictures beforehand keeps that cost out of the timed loop.
    for (int i = 0; i < scene.FrameCount(); ++i) frames.push_back(scene.Frame(i));
    CGavrolex detector;
    SetUpDetector(detector, *scene.MakePlatform());

    std::array<GX_MouseTarget, kMaxChannels> targets;
    std::size_t next = 0;
    for (auto _ : state) {
        // The remainder starts the scene again when its frames run out: with 50 frames, iteration
        // 50 takes frame 0.
        const cv::Mat& frame = frames[next++ % frames.size()];
        benchmark::DoNotOptimize(detector.Gavrolex(frame.data, frame.cols, frame.rows, targets));
    }
}
BENCHMARK_CAPTURE(Detect, sixteen, "sixteen");
BENCHMARK_CAPTURE(Detect, large, "white-on-dark");
BENCHMARK_CAPTURE(Detect, background, "cluttered-late-sample");

}  // namespace
