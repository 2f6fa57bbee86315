// read-cut-recording FOLDER [FRAMES [CUT]]: writes FRAMES uncompressed frames of 640 x 480 into
// FOLDER/recording.avi, a file of several RIFF parts, cuts it at byte CUT (by default inside the
// middle chunk of the second part) and reads what is left as the application does. Every frame
// that lies whole before the cut should come back in its own slot; the exit status is 1 when one
// does not. The file is deleted at the end.

#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include "imports/reelkin/reelkin.h"
#include "programs/program.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrameRate = 30;
constexpr std::size_t kRowBytes = std::size_t{kWidth} * 3;
constexpr std::size_t kFrameBytes = kRowBytes * kHeight;
constexpr std::size_t kNumberBytes = sizeof(std::uint64_t);

// The muxer closes the first RIFF part at about 1 GiB, some 1165 frames; 1250 put enough into the
// second to cut it in the middle.
constexpr std::int64_t kDefaultFrames = 1250;
// About 18 GB: a slip in the count should not fill the disk.
constexpr std::int64_t kMostFrames = 20000;

/// The whole of `text` as a number that is at least 1; 0 otherwise.
std::int64_t PositiveNumber(std::string_view text) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && number > 0 ? number : 0;
}

/// Frame `number` as the reader should give it, top row first. Every row begins with the number
/// and the rest is filled from the number, the row and the column, so a frame read back tells
/// which frame it is and whether any of its bytes moved.
void DrawFrame(std::int64_t number, std::span<std::uint8_t> pixels) {
    for (std::size_t row = 0; row < kHeight; ++row) {
        std::uint8_t* line = pixels.data() + row * kRowBytes;
        const auto value = static_cast<std::uint64_t>(number);
        for (std::size_t i = 0; i < kNumberBytes; ++i) line[i] = (value >> (8 * i)) & 0xff;
        for (std::size_t i = kNumberBytes; i < kRowBytes; ++i) {
            line[i] = static_cast<std::uint8_t>(value * 37 + row * 11 + i);
        }
    }
}

void Check(int status, const char* doing) {
    if (status >= 0) return;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(status, reason, sizeof reason);
    throw std::runtime_error(std::string(doing) + ": " + reason);
}

struct OutputCloser {
    void operator()(AVFormatContext* output) const {
        if (output->pb) avio_closep(&output->pb);
        avformat_free_context(output);
    }
};

struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

void WriteRecording(const fs::path& path, std::int64_t frames) {
    AVFormatContext* opened = nullptr;
    Check(avformat_alloc_output_context2(&opened, nullptr, "avi", path.c_str()),
          "无法创建 AVI 输出");
    const std::unique_ptr<AVFormatContext, OutputCloser> output(opened);
    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    if (!stream) throw std::runtime_error("无法创建视频流");
    AVCodecParameters* codec = stream->codecpar;
    codec->codec_type = AVMEDIA_TYPE_VIDEO;
    codec->codec_id = AV_CODEC_ID_RAWVIDEO;
    codec->codec_tag = 0;
    codec->format = AV_PIX_FMT_BGR24;
    codec->bits_per_coded_sample = 24;
    codec->width = kWidth;
    codec->height = kHeight;
    stream->time_base = {1, kFrameRate};
    stream->avg_frame_rate = {kFrameRate, 1};
    Check(avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE), "无法写入录像");
    Check(avformat_write_header(output.get(), nullptr), "无法写入 AVI 文件头");

    const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    if (!packet) throw std::runtime_error("内存不足");
    for (std::int64_t number = 0; number < frames; ++number) {
        Check(av_new_packet(packet.get(), static_cast<int>(kFrameBytes)), "内存不足");
        // The muxer marks uncompressed BGR as top-down, so the chunk holds the picture as drawn.
        DrawFrame(number, {packet->data, kFrameBytes});
        packet->pts = packet->dts = number;
        packet->duration = 1;
        packet->flags |= AV_PKT_FLAG_KEY;
        packet->stream_index = stream->index;
        av_packet_rescale_ts(packet.get(), {1, kFrameRate}, stream->time_base);
        Check(av_interleaved_write_frame(output.get(), packet.get()), "无法写入帧");
    }
    Check(av_write_trailer(output.get()), "无法写入 AVI 索引");
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

/// Where the data of a video chunk begin, and how many bytes they are.
struct Chunk {
    std::int64_t pos = -1;
    std::int64_t size = -1;
};

/// The file's video chunks in frame order, as the installed ffprobe finds them.
std::vector<Chunk> ProbeVideoChunks(const fs::path& path) {
    // With keys, since ffprobe prints a packet's fields in an order of its own.
    const std::string command =
        "ffprobe -v quiet -select_streams v:0 -show_entries packet=pos,size -of csv=p=0:nk=0 " +
        ShellQuoted(path.string());
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("无法运行 ffprobe");
    std::string text;
    char block[1 << 16];
    for (std::size_t read; (read = std::fread(block, 1, sizeof block, pipe)) > 0;) {
        text.append(block, read);
    }
    const int status = pclose(pipe);
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("ffprobe 未能读完录像");
    }

    std::vector<Chunk> chunks;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        if (line.empty()) continue;
        Chunk chunk;
        for (std::string_view fields = line; !fields.empty();) {
            const std::string_view field = fields.substr(0, fields.find(','));
            fields.remove_prefix(std::min(fields.size(), field.size() + 1));
            const std::size_t equals = field.find('=');
            if (equals == std::string_view::npos) continue;
            const std::string_view key = field.substr(0, equals);
            const std::int64_t value = PositiveNumber(field.substr(equals + 1));
            if (key == "pos") chunk.pos = value;
            if (key == "size") chunk.size = value;
        }
        if (chunk.pos <= 0 || chunk.size <= 0) {
            throw std::runtime_error("无法理解 ffprobe 的输出: " + std::string(line));
        }
        chunks.push_back(chunk);
    }
    return chunks;
}

/// Where each RIFF part after the first begins.
std::vector<std::int64_t> FindLaterParts(const fs::path& path) {
    static constexpr std::string_view kRiff = "RIFF";
    static constexpr std::string_view kExtension = "AVIX";
    static constexpr std::size_t kHeadBytes = 12;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("无法读取 " + path.string());
    std::vector<std::int64_t> parts;
    std::vector<char> block(1 << 20);
    // The last bytes of each block are searched again with the next, so that no head is missed
    // where two blocks meet.
    std::string window;
    std::int64_t windowStart = 0;
    while (file.read(block.data(), static_cast<std::streamsize>(block.size())) ||
           file.gcount() > 0) {
        window.append(block.data(), static_cast<std::size_t>(file.gcount()));
        std::size_t at = window.find(kRiff);
        for (; at != std::string::npos && at + kHeadBytes <= window.size();
             at = window.find(kRiff, at + 1)) {
            if (window.compare(at + 8, kExtension.size(), kExtension) == 0) {
                parts.push_back(windowStart + static_cast<std::int64_t>(at));
            }
        }
        const std::size_t kept = std::min(window.size(), kHeadBytes - 1);
        windowStart += static_cast<std::int64_t>(window.size() - kept);
        window.erase(0, window.size() - kept);
    }
    return parts;
}

/// Inside the middle chunk of the second RIFF part.
std::int64_t DefaultCut(const std::vector<Chunk>& chunks, const std::vector<std::int64_t>& parts) {
    if (parts.empty()) throw std::runtime_error("录像只有一个 RIFF 部分, 请写入更多帧");
    const std::int64_t end = parts.size() > 1 ? parts[1] : INT64_MAX;
    std::vector<Chunk> second;
    for (const Chunk& chunk : chunks) {
        if (chunk.pos >= parts[0] && chunk.pos < end) second.push_back(chunk);
    }
    if (second.empty()) throw std::runtime_error("第二个 RIFF 部分中没有视频块");
    const Chunk& middle = second[second.size() / 2];
    return middle.pos + middle.size / 2;
}

struct Reading {
    bool opened = false;
    std::int64_t frames = 0;
    std::int64_t inPlace = 0;
    double cpuSeconds = 0;
};

Reading ReadBack(const fs::path& path) {
    Reading reading;
    std::vector<std::uint8_t> expected(kFrameBytes);
    // Only the reader's own calls are timed, not the checking of what they give.
    std::clock_t spent = 0;
    std::clock_t start = std::clock();
    CReelkin reader(path);
    reading.opened = reader.StratCapture();
    spent += std::clock() - start;
    if (!reading.opened) return reading;
    const bool sized = reader.GetVideoWidth() == kWidth && reader.GetVideoHeight() == kHeight;
    for (;; ++reading.frames) {
        start = std::clock();
        const std::uint8_t* frame = reader.GrabFrame();
        spent += std::clock() - start;
        if (!frame) break;
        if (!sized) continue;
        DrawFrame(reading.frames, expected);
        if (std::memcmp(frame, expected.data(), kFrameBytes) == 0) ++reading.inPlace;
    }
    reading.cpuSeconds = static_cast<double>(spent) / CLOCKS_PER_SEC;
    return reading;
}

/// Deletes the recording, and the folder when it was made for it, however the program ends.
class Cleanup {
public:
    Cleanup(fs::path file, bool folderMade) : m_file(std::move(file)), m_folderMade(folderMade) {}
    ~Cleanup() {
        std::error_code ignored;
        fs::remove(m_file, ignored);
        if (m_folderMade) fs::remove(m_file.parent_path(), ignored);
    }
    Cleanup(const Cleanup&) = delete;
    Cleanup& operator=(const Cleanup&) = delete;

private:
    fs::path m_file;
    bool m_folderMade;
};

int Run(const Arguments& arguments) {
    const std::int64_t frames =
        arguments.size() >= 2 ? PositiveNumber(arguments[1]) : kDefaultFrames;
    const std::int64_t requestedCut = arguments.size() == 3 ? PositiveNumber(arguments[2]) : -1;
    if (arguments.empty() || arguments.size() > 3 || frames < 1 || frames > kMostFrames ||
        requestedCut == 0) {
        throw std::runtime_error("用法: read-cut-recording 文件夹 [帧数, 1 至 " +
                                 std::to_string(kMostFrames) + " [截断字节数]]");
    }
    const fs::path folder = arguments[0];
    const fs::path path = folder / "recording.avi";
    const Cleanup cleanup(path, fs::create_directories(folder));
    av_log_set_level(AV_LOG_ERROR);

    WriteRecording(path, frames);
    const auto size = static_cast<std::int64_t>(fs::file_size(path));
    const std::vector<Chunk> chunks = ProbeVideoChunks(path);
    const std::vector<std::int64_t> parts = FindLaterParts(path);
    const std::int64_t cut = requestedCut > 0 ? requestedCut : DefaultCut(chunks, parts);
    if (cut >= size) {
        throw std::runtime_error("截断位置须小于文件大小 " + std::to_string(size));
    }
    std::int64_t whole = 0;
    for (const Chunk& chunk : chunks) whole += chunk.pos + chunk.size <= cut ? 1 : 0;
    fs::resize_file(path, static_cast<std::uintmax_t>(cut));
    const Reading reading = ReadBack(path);

    std::printf("写入帧数: %" PRId64 "\n", frames);
    std::printf("ffprobe 找到的视频块: %zu\n", chunks.size());
    std::printf("文件大小: %" PRId64 " 字节\n", size);
    std::printf("后续 RIFF 部分起点:");
    for (const std::int64_t part : parts) std::printf(" %" PRId64, part);
    std::printf("%s\n", parts.empty() ? " 无" : " 字节");
    std::printf("截断位置: %" PRId64 " 字节\n", cut);
    std::printf("截断前的完整帧: %" PRId64 "\n", whole);
    if (reading.opened) {
        std::printf("读出帧数: %" PRId64 "\n", reading.frames);
    } else {
        std::printf("读出帧数: 0 (无法打开截断的录像)\n");
    }
    std::printf("各在其位的帧: %" PRId64 "\n", reading.inPlace);
    std::printf("读取的 CPU 时间: %.3f 秒\n", reading.cpuSeconds);
    const bool kept = reading.frames == whole && reading.inPlace == whole;
    std::puts(kept ? "完整的帧都已读出, 各在其位" : "未能读出每一个完整的帧");
    return kept ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram(argc, argv, Run);
}
