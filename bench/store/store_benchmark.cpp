// Storing and loading one ten-minute track, in an empty database and beside 500 such tracks.
// Each ratio is the second median time over the first. The two are measured in turns, so that
// a busy disk slows both alike.

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include "store/user_directory.h"
#include "store/user_store.h"
#include "support/store/sample_data.h"
#include "support/store/test_store.h"

namespace {

constexpr int kOtherTracks = 500;
constexpr int kTestSeconds = 600;
// Each turn adds one time to `storing` and `loading` but two to `opening`, as Measure reopens
// twice.
constexpr int kTurns = 60;
// Differs from the "A-" names of the other tracks, so it can be added and deleted without touching
// them.
constexpr char kMeasured[] = "B-动物 1-1";

void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the store failed");
}

// Failed work throws, so it cannot pass for a fast result.
double MillisecondsOf(const std::function<bool()>& work) {
    const auto start = std::chrono::steady_clock::now();
    Require(work());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

// Takes a copy, so sorting leaves the caller's order alone. For 60 values it picks the 31st
// smallest. The list must not be empty.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// A user whose one experiment holds a number of tracks.
class User {
public:
    User(TestStore& store, std::string name, int trackCount) : m_store(store), m_name(name) {
        Require(CUserDirectory(name).CreateUserFiles());
        LogIn();
        m_experiment = store.NewExperiment();
        g_pPlatform = MakePlatform("P", 1);
        Require(StoreCurrentPlatform() && g_pExperiment->AdoptPlatform("P"));
        for (int i = 0; i < trackCount; ++i) {
            CTrackRecord& record = AddTrack("A-动物 1-" + std::to_string(i));
            RunTest(record, 0, kTestSeconds, i);
            Require(g_pTrackManager->SaveRecord(record));
        }
    }

    // Starts from a reopened experiment for each of the two timings, so loading does not follow
    // directly on saving. The track is deleted at the end, so that every turn stores beside the
    // same number of others.
    void Measure() {
        Reopen();
        CTrackRecord* record = &AddTrack(kMeasured);
        RunTest(*record, 0, kTestSeconds);
        storing.push_back(MillisecondsOf([&] { return g_pTrackManager->SaveRecord(*record); }));

        Reopen();
        // Looked up anew, because the earlier pointer was obtained before the experiment was
        // reopened.
        record = g_pTrackManager->FindRecord(kMeasured);
        loading.push_back(MillisecondsOf([&] {
            return g_pTrackManager->LoadTrackSet(*record) &&
                   g_pTrackManager->LoadMouseStateSet(*record) &&
                   g_pTrackManager->LoadSpeedSet(*record);
        }));
        Require(g_pTrackManager->DeleteTrackData(kMeasured));
    }

    std::vector<double> opening;
    std::vector<double> storing;
    std::vector<double> loading;

private:
    // Both users share one TestStore and the global managers, so the one who logged in last is
    // current. Measure therefore has to log in before it does anything else.
    void LogIn() {
        m_store.Close();
        OpenUserStore(m_name, CUserDirectory(m_name).GetDatabasePath());
    }

    void Reopen() {
        LogIn();
        opening.push_back(MillisecondsOf([&] { return m_store.OpenExperiment(m_experiment); }));
    }

    TestStore& m_store;
    std::string m_name;
    int m_experiment = 0;
};

// The users are filled before the loop, outside the measured time. A ratio near 1 means that the
// 500 other tracks cost next to nothing.
void OneTrackBesideMany(benchmark::State& state) {
    TestStore store;
    User empty(store, "empty", 0);
    User full(store, "full", kOtherTracks);
    for (auto _ : state) {
        empty.Measure();
        full.Measure();
    }
    state.counters["store_ms"] = Median(full.storing);
    state.counters["store_ratio"] = Median(full.storing) / Median(empty.storing);
    state.counters["load_ms"] = Median(full.loading);
    state.counters["load_ratio"] = Median(full.loading) / Median(empty.loading);
    state.counters["open_ms"] = Median(full.opening);
}
// A fixed count keeps the library from calling the function repeatedly to find one, which would
// store the 500 tracks again each time.
BENCHMARK(OneTrackBesideMany)->Iterations(kTurns)->Unit(benchmark::kMillisecond);

}  // namespace
