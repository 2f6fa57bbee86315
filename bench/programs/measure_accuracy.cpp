// measure-accuracy [SECONDS]: scores every scene and compares each channel with the truth.
// The exit status is 1 when one misses the aims.

#include <stdexcept>

#include "base/text.h"
#include "programs/program.h"
#include "scenes/accuracy.h"
#include "support/temp_folder.h"

namespace {

// The part of a test that is usually scored. States are given in half seconds, and in a single
// minute that alone can put the floating share two points out.
constexpr int kDefaultSeconds = 240;

bool Report(const std::string& name, int seconds) {
    const TempFolder folder;
    bool good = true;
    int channel = 0;
    for (const Accuracy& accuracy : MeasureAccuracy(Scene(name, seconds), folder / "scene.avi")) {
        std::printf("%-22s %7d %7.2f", name.c_str(), channel++, accuracy.found);
        if (accuracy.occupied) {
            std::printf(" %7.2f %+9.2f", accuracy.stateRight, accuracy.floatingError);
        }
        std::puts(accuracy.IsGoodEnough() ? "" : "  MISSED");
        good = good && accuracy.IsGoodEnough();
    }
    return good;
}

int Run(const Arguments& arguments) {
    const int seconds = arguments.empty() ? kDefaultSeconds : LeadingInteger(arguments[0]);
    const int longest = CPlatform().EndDelay;
    if (arguments.size() > 1 || seconds < 1 || seconds > longest) {
        throw std::runtime_error(Format("用法: measure-accuracy [秒数, 1 至 %d]", longest));
    }
    std::printf("%-22s %7s %7s %7s %9s\n", "scene", "channel", "found%", "right%", "floating");
    bool good = true;
    for (const std::string_view name : Scene::Names()) {
        good = Report(std::string(name), seconds) && good;
    }
    return good ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram(argc, argv, Run);
}
