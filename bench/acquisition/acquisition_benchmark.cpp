// With 16 recorded camera tests, a whole tick (detect, classify, label, record, show and repaint)
// must take at most a quarter of a frame at 25 a second, and only the samples may take up memory.

#include <unistd.h>

#include <chrono>
#include <fstream>

#include <benchmark/benchmark.h>

#include "support/acquisition/acquisition_test.h"

namespace {

constexpr int kTickMs = 66;
constexpr double kFramePeriodMs = 40;
constexpr int kTestSeconds = 600;
constexpr int kLoopSeconds = 10;

/// The page with all tests under way, and every picture of the camera's loop painted already.
class RunningTests : public AcquisitionTest {
public:
    RunningTests() {
        UseCamera(Scene("sixteen", kLoopSeconds));
        g_pPlatform->EndDelay = 2 * kTestSeconds;
        user->Play();
        for (int animal = 1; animal <= kMaxChannels; ++animal) StartAnimal(animal);
        for (int ms = 0; ms < 2 * kLoopSeconds * 1000; ms += kTickMs) Advance(kTickMs);
    }

    static double SampleBytes() {
        double bytes = 0;
        for (const TrackEntry& entry : g_pTrackManager->GetEntries()) {
            bytes += entry.record->GetArrays()->samples.GetData().size_bytes();
        }
        return bytes;
    }

private:
    void TestBody() override {}
};

double ResidentBytes() {
    double allPages = 0;
    double residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

void TickOfATenMinuteTest(benchmark::State& state) {
    RunningTests tests;
    const double residentBefore = ResidentBytes();
    const double samplesBefore = tests.SampleBytes();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) tests.Advance(kTickMs);
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;

    const double sampleGrowth = tests.SampleBytes() - samplesBefore;
    state.counters["tick/period"] = spent.count() / state.iterations() / kFramePeriodMs;
    state.counters["sampleBytes"] = sampleGrowth;
    state.counters["growth/samples"] = (ResidentBytes() - residentBefore) / sampleGrowth;
}
BENCHMARK(TickOfATenMinuteTest)
    ->Iterations(kTestSeconds * 1000 / kTickMs)
    ->Unit(benchmark::kMillisecond);

}  // namespace
