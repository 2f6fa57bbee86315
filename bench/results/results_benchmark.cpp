// Rebuilding and filling the results grid must be linear in its rows. The pauses take no time here.

#include <benchmark/benchmark.h>

#include "results/results_page.h"
#include "support/stepped_clock.h"
#include "support/store/sample_data.h"
#include "support/store/test_store.h"
#include "window/messages.h"

namespace {

constexpr int kAnimalsPerGroup = 25;
constexpr int kTestSeconds = 60;

void MakeExperiment(TestStore& store, int tracks, int segments) {
    store.NewExperiment();
    g_pExperiment->SetName("强迫游泳实验");
    g_pPlatform = MakePlatform("平台", kMaxChannels);
    g_pPlatform->AddAnimalField({"体重", CAnimalField::kNumeric, "g", ""});
    for (int i = 0; i < segments; ++i) {
        // Ten segments get 6 s each, from 0 to 6 up to 54 to 60. With 0 segments the loop, and so
        // this division, never runs. The length is in whole seconds, so a count that does not
        // divide 60 leaves the end of the test uncovered.
        const int length = kTestSeconds / segments;
        g_pPlatform->AddTimeSegment("分段" + std::to_string(i), i * length, (i + 1) * length);
    }
    for (int i = 0; i < tracks; ++i) {
        // Track 30 falls in group 1 as its animal 6. A group is set at its first track, before any
        // of its tracks is added.
        const int id = i / kAnimalsPerGroup;
        const std::string group = "组" + std::to_string(id);
        if (i % kAnimalsPerGroup == 0)
            g_pAnimalGroups->SetGroup(id, group, kAnimalsPerGroup, {"20"});
        CTrackRecord& record = AddTrack(AnimalNameOf(group, i % kAnimalsPerGroup + 1) + "-1");
        RunTest(record, i % kMaxChannels, kTestSeconds, i);
        g_pTrackManager->SaveRecord(record);
    }
}

template <class Message, int segments>
void Relist(benchmark::State& state) {
    const auto tracks = static_cast<int>(state.range(0));
    SteppedClock clock;
    TestStore store;
    MakeExperiment(store, tracks, segments);
    CDataManagement page;
    page.resize(1366, 650);
    page.show();
    // Only this loop is timed; making the experiment and first showing the page stay outside it.
    for (auto _ : state) SendMessage(&page, Message{});
    // The linear fit that Complexity asks for takes its N from here: tracks, not segments.
    state.SetComplexityN(tracks);
}

void UpTo500Tracks(benchmark::internal::Benchmark* run) {
    run->Arg(50)->Arg(125)->Arg(250)->Arg(500);
    // A given count keeps the experiment from being made again for each trial run.
    run->Iterations(10)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Relist<WM_TRACKS_CHANGED, 0>)->Apply(UpTo500Tracks);
BENCHMARK(Relist<WM_TRACKS_CHANGED, 10>)->Apply(UpTo500Tracks);
BENCHMARK(Relist<WM_TIME_SEGMENTS_CHANGED, 10>)->Apply(UpTo500Tracks);

}  // namespace
