// read-video VIDEO [--hashes | --why]: reads every frame of a video as the application does and
// prints
//   frame,K,HASH   with --hashes, for each frame: its number and the FNV-1a hash of its bytes
//   N,W,H,R        frames, width, height and frame rate
// Without --hashes nothing but the reader runs, so that timing the program times the decoding.
// With --why it decodes nothing and prints, for each slot of the video stream, what gave it:
//   slot,K,REASON,PLACE,HEAD,SHIFT,DATA,SIZE
// REASON is how the slot was decided, PLACE the index place that gave it, HEAD where the chunk
// found for it begins (-1 for none), SHIFT how far that chunk stands from where the place states,
// and DATA and SIZE where its data lie; then a line N of the slots.

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "imports/reelkin/avi_chunks.h"
#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"
#include "imports/reelkin/reelkin.h"
#include "programs/program.h"

namespace {

std::uint64_t Fnv1a(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3;
    return hash;
}

int Why(const std::string& path) {
    AviFile file;
    std::optional<AviVideoStream> stream;
    if (file.Open(path)) stream = ReadAviVideoStream(file);
    if (!stream) {
        std::fprintf(stderr, "无法打开视频 %s\n", path.c_str());
        return 1;
    }
    AviChunkWalk walk(file, *stream);
    std::int64_t slots = 0;
    for (std::optional<VideoChunk> slot; (slot = walk.Next()); ++slots) {
        std::printf("slot,%" PRId64 ",%s,%" PRId64 ",%" PRId64 ",%" PRId64 ",%" PRIu64 ",%" PRIu32
                    "\n",
                    slots, AviSlotReasonName(slot->reason), slot->place, slot->head, slot->shift,
                    slot->data, slot->size);
    }
    std::printf("%" PRId64 "\n", slots);
    return 0;
}

int Run(const Arguments& arguments) {
    const bool hashes = arguments.size() == 2 && arguments[1] == "--hashes";
    const bool why = arguments.size() == 2 && arguments[1] == "--why";
    if (arguments.size() != 1 && !hashes && !why)
        throw std::runtime_error("用法: read-video 视频 [--hashes | --why]");
    if (why) return Why(arguments[0]);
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
