// measure-accuracy FOLDER [SCENE...]: writes the scenes (all, if none is named) into the folder,
// scores them and compares each channel with the truth. The status is 1 when one misses the aims.

#include <stdexcept>

#include "base/paths.h"
#include "programs/program.h"
#include "scenes/accuracy.h"

namespace {

bool Report(const std::string& name, const std::filesystem::path& folder) {
    bool good = true;
    int channel = 0;
    for (const Accuracy& accuracy : MeasureAccuracy(Scene(name), folder / (name + ".avi"))) {
        std::printf("%-22s %7d %7.2f", name.c_str(), channel++, accuracy.found);
        if (accuracy.occupied)
            std::printf(" %7.2f %+9.2f", accuracy.stateRight, accuracy.floatingError);
        std::puts(accuracy.IsGoodEnough() ? "" : "  MISSED");
        good = good && accuracy.IsGoodEnough();
    }
    return good;
}

int Run(const Arguments& arguments) {
    if (arguments.empty() || !CreateDirectoryPath(arguments[0])) {
        throw std::runtime_error("用法: measure-accuracy 存放视频的文件夹 [场景...]");
    }
    Arguments names(arguments.begin() + 1, arguments.end());
    if (names.empty()) {
        for (const std::string_view name : Scene::Names()) names.emplace_back(name);
    }
    std::printf("%-22s %7s %7s %7s %9s\n", "scene", "channel", "found%", "right%", "floating");
    bool good = true;
    for (const std::string& name : names) good = Report(name, arguments[0]) && good;
    return good ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram(argc, argv, Run);
}
