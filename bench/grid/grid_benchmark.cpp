// Painting must not depend on the number of rows, and filling must be linear in the cells.

#include <QImage>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include "controls/grid/grid_ctrl.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRowHeight = 15;
constexpr QSize kScreenful(1000, 650);

/// Builds and fills the grid cell by cell, as the results page does.
void ShowFilled(CGridCtrl& grid, int rows) {
    grid.resize(kScreenful);
    grid.show();
    grid.SetRowCount(rows);
    grid.SetColumnCount(kColumns);
    for (int row = 0; row < rows; ++row) {
        grid.SetRowHeight(row, kRowHeight);
        for (int column = 0; column < kColumns; ++column) {
            grid.SetItem({.row = row, .column = column, .format = kGridCenteredWordBreak});
            grid.SetItemText(row, column, static_cast<float>(row % 100 + column));
        }
        grid.Refresh();
    }
}

void PaintScrolledToEnd(benchmark::State& state) {
    CGridCtrl grid;
    ShowFilled(grid, static_cast<int>(state.range(0)));
    grid.verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    QImage screen(kScreenful, QImage::Format_RGB32);
    for (auto _ : state) grid.render(&screen);
}
BENCHMARK(PaintScrolledToEnd)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void Fill(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CGridCtrl grid;
        ShowFilled(grid, rows);
    }
    state.SetItemsProcessed(state.iterations() * rows * kColumns);
    state.SetComplexityN(rows * kColumns);
}
BENCHMARK(Fill)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
