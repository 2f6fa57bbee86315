// Prints what the sample video's first animal really does, a line for each bout: state start end.

#include <cstdio>

#include "scenes/scene.h"

int main() {
    const Scene scene("sample");
    for (const StateRun& bout : scene.Bouts(0)) {
        std::printf("%d %g %g\n", static_cast<int>(bout.state), bout.start, bout.end);
    }
}
