// read-video VIDEO [--hashes]: reads every frame of a video as the application does and prints
//   frame,K,HASH   with --hashes, for each frame: its number and the FNV-1a hash of its bytes
//   N,W,H,R        frames, width, height and frame rate
// Without --hashes nothing but the reader runs, so that timing the program times the decoding.

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "imports/reelkin/reelkin.h"
#include "programs/program.h"

namespace {

std::uint64_t Fnv1a(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3;
    return hash;
}

int Run(const Arguments& arguments) {
    const bool hashes = arguments.size() == 2 && arguments[1] == "--hashes";
    if (arguments.size() != 1 && !hashes)
        throw std::runtime_error("用法: read-video 视频 [--hashes]");
    CReelkin reader(arguments[0]);
    if (!reader.StratCapture()) {
        std::fprintf(stderr, "无法打开视频 %s\n", arguments[0].c_str());
        return 1;
    }
    const std::size_t frameBytes =
        static_cast<std::size_t>(reader.GetVideoWidth()) * reader.GetVideoHeight() * 3;
    std::int64_t frames = 0;
    for (const std::uint8_t* frame; (frame = reader.GrabFrame()) != nullptr; ++frames) {
        if (hashes) {
            std::printf("frame,%" PRId64 ",%016" PRIx64 "\n", frames, Fnv1a(frame, frameBytes));
        }
    }
    std::printf("%" PRId64 ",%d,%d,%d\n", frames, reader.GetVideoWidth(), reader.GetVideoHeight(),
                reader.GetFrameRate());
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) throw std::runtime_error("无法写出结果");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram(argc, argv, Run);
}
