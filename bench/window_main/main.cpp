// The `main` of the benchmarks that have windows.

#include <QApplication>
#include <benchmark/benchmark.h>

#include "window/look.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Has to precede the QApplication, which chooses its platform plugin when constructed. A value
    // already set in the environment wins, for instance to see the windows.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    ApplyApplicationLook();
    CreateSharedGdiResources();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DeleteSharedGdiResources();
}
