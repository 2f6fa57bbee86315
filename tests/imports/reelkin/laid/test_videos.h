#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVPacket;

/// Pictures that show their own number, and AVI files of them in several codings.
namespace test_videos {

constexpr int kWidth = 70;
constexpr int kHeight = 48;
/// Encoders start a new group of pictures at every eighth frame.
constexpr int kKeyframeDistance = 8;
/// How many pictures can tell their number apart; the next ones show it again from 0.
constexpr int kMaxNumber = 64;

constexpr int kBlack = -1;
constexpr int kUnknown = -2;

/// A BGR picture, top-down: two grey bands that tell the number beside a moving pattern under a
/// blue stripe.
std::vector<std::uint8_t> Picture(int number);

/// The number that a picture shows, `kBlack` or `kUnknown`.
int NumberShown(const std::uint8_t* bgr);

struct Coding {
    std::string name;
    std::string encoder;     ///< A libavcodec encoder; empty for plain bitmaps without an index.
    std::string tag;         ///< The four characters of the chunk's coding.
    bool reordered = false;  ///< With B-frames, so that pictures come out of order.
    bool intraOnly = false;  ///< Every picture stands alone.
};

/// The codings that this machine's encoders can write.
std::vector<Coding> AvailableCodings();

/// Codes pictures 0 to `count` - 1 as `Encode` writes them. `opened` sees the encoder before its
/// first packet, and `take` gets each packet in the order in which the encoder gives it, with its
/// times in frames.
void EncodePictures(const Coding& coding, int count,
                    const std::function<void(const AVCodecContext&)>& opened,
                    const std::function<void(AVPacket&)>& take);

/// Writes pictures 0 to `count` - 1 at 30000/1001 frames a second, with the index at the end.
void Encode(const Coding& coding, int count, const std::filesystem::path& path);

/// Picture `number` as a bitmap's data: 24-bit rows, bottom-up, each padded to four bytes.
std::string Bitmap(int number);

/// Plain bitmaps in an AVI file without an index; `rate` / `scale` frames a second.
std::string Uncompressed(int count, std::uint32_t rate, std::uint32_t scale,
                         std::uint32_t periodUs = 0);

/// Where a chunk of the movi list lies: its head's offset and the size of its data.
struct ChunkPlace {
    std::size_t offset;
    std::size_t size;
};

/// The video chunks of an AVI file's movi list, in order.
std::vector<ChunkPlace> VideoChunks(const std::string& file);

/// The little-endian number of four bytes at `offset`, and setting it.
std::uint32_t NumberAt(const std::string& file, std::size_t offset);
void SetNumber(std::string& file, std::size_t offset, std::uint32_t number);

/// The file with its closing index renamed into a chunk that readers skip.
std::string WithoutIndex(std::string file);

}  // namespace test_videos
