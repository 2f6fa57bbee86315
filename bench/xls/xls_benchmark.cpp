// How the time of an export grows with the table. The counter `ratio` is the time for the given
// number of rows over the time for a tenth of them; it should stay at or below 12.

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "base/text.h"
#include "results/xls/text_table.h"

namespace {

constexpr int kColumns = 20;

/// Every text is different, which is the most work for the shared string table.
TextTable MakeTable(int rows) {
    TextTable table(rows);
    for (int row = 0; row < rows; ++row) {
        table[row].push_back(Format("对照组-动物 %05d", row));
        for (int column = 1; column < kColumns; ++column) {
            table[row].push_back(Format("%05d.%02d", row, column));
        }
    }
    return table;
}

double SecondsToExport(benchmark::State& state, const TextTable& table) {
    const auto path = std::filesystem::temp_directory_path() / Format("export-%d.xls", getpid());
    const auto start = std::chrono::steady_clock::now();
    if (!WriteTextTable(path, table)) state.SkipWithError("the workbook was not written");
    const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
    std::filesystem::remove(path);
    return time.count();
}

void TenTimesTheCells(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const TextTable small = MakeTable(rows / 10);
    const TextTable large = MakeTable(rows);
    double smallSeconds = 0;
    double largeSeconds = 0;
    // The two take turns, so that other load on the machine falls on both alike.
    for (auto _ : state) {
        smallSeconds += SecondsToExport(state, small);
        const double seconds = SecondsToExport(state, large);
        largeSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = largeSeconds / smallSeconds;
}

BENCHMARK(TenTimesTheCells)
    ->ArgName("rows")
    ->Arg(600)
    ->Arg(6000)
    ->Arg(60000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
