// make-scene NAME OUT.avi [SECONDS]: writes a scene's video and prints the set-up that suits it.

#include <stdexcept>

#include "base/text.h"
#include "programs/program.h"
#include "scenes/scene.h"

namespace {

constexpr int kLongestSeconds = 3600;

std::string Usage() {
    std::string text =
        Format("用法: make-scene 场景 输出.avi [秒数, 1 至 %d]\n场景:", kLongestSeconds);
    // The parenthesised append yields `text` itself, so each name lands after its own space.
    for (const std::string_view name : Scene::Names()) (text += ' ') += name;
    return text;
}

int Run(const Arguments& arguments) {
    // Runs before the count is checked, so the third argument is read only when there are exactly
    // three.
    const double seconds =
        arguments.size() == 3 ? LeadingInteger(arguments[2]) : Scene::kDefaultSeconds;
    // Both limits are allowed: 3600 passes, 3601 throws the usage text, which RunProgram turns
    // into status 2.
    if (arguments.size() < 2 || arguments.size() > 3 || seconds < 1 || seconds > kLongestSeconds) {
        throw std::runtime_error(Usage());
    }
    const Scene scene(arguments[0], seconds);
    if (!scene.WriteAvi(arguments[1])) throw std::runtime_error("无法写入 " + arguments[1]);
    std::fputs(scene.SetupText().c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram(argc, argv, Run);
}
