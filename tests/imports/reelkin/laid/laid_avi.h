#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "test_videos.h"

/// AVI files laid out by the tests themselves, chunk by chunk, so that every part, list and index
/// is where a test wants it.
namespace test_videos {

/// One chunk's data: a coded picture, or nothing for a frame left out.
struct Packet {
    std::string data;
    /// A picture that needs no other, as the encoder flags it.
    bool key = false;
};

/// The coded pictures 0 to `count` - 1 of `coding`, in the order in which the encoder gives them
/// (bottom-up bitmaps for the uncompressed coding).
std::vector<Packet> Packets(const Coding& coding, int count);

constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

struct Layout {
    /// Video chunks in each RIFF part; 0 puts them all into one. Parts after the first are
    /// `RIFF AVIX` parts, each with a movi list of its own.
    int chunksPerPart = 0;
    /// A closing `idx1` after the first part's movi list, listing the chunks of the first part
    /// only.
    bool idx1 = true;
    /// The offsets of `idx1` count from the file's start, not from the movi list's code.
    bool idx1FromFileStart = false;
    /// OpenDML indexes: an `ix##` chunk for each stream at the end of each movi list, and an `indx`
    /// super index in each stream's header that lists them.
    bool openDml = false;
    /// An audio stream, whose chunk follows each video chunk.
    bool audio = false;
    /// The audio stream comes first, so that the video chunks are called `01dc`.
    bool audioFirst = false;
    /// Each video chunk and the audio chunk after it stand in a `LIST rec ` of their own.
    bool recLists = false;
    /// A `JUNK` chunk of a few bytes after every fifth video chunk.
    bool junk = false;
    /// A second video stream after the first, with these chunks, one after each of the first's.
    /// Its header states 10 frames a second and twice the size of the first.
    std::vector<Packet> secondVideo;
    /// The first video stream's `dwStart`.
    std::uint32_t start = 0;
    /// The size that `avih` and `strf` state; 0 states the pictures' size.
    int statedWidth = 0;
    int statedHeight = 0;
    /// The first video stream's rate: `rate` / `scale` frames a second.
    std::uint32_t rate = 30000;
    std::uint32_t scale = 1001;
};

struct LaidFile {
    std::string bytes;
    /// The first video stream's chunks, in the order of the file, empty ones included.
    std::vector<ChunkPlace> video;
    /// Where each RIFF part's head begins.
    std::vector<std::size_t> parts;
    /// Where the first video stream's `ix##` chunk of each part begins, if there is one.
    std::vector<std::size_t> partIndexes;
    /// Where the first video stream's `indx` chunk begins.
    std::size_t superIndex = kNowhere;
    /// Where the `idx1` chunk begins.
    std::size_t idx1 = kNowhere;
    /// Where the first video stream's `strh` and `strf` chunks begin.
    std::size_t streamHeader = kNowhere;
    std::size_t streamFormat = kNowhere;
    /// Where the `avih` chunk begins.
    std::size_t mainHeader = kNowhere;
};

/// The RIFF part that holds the first video stream's chunk `chunk`.
std::size_t PartOf(const LaidFile& file, int chunk);

/// Where video chunk `chunk` begins, and a place inside its data, a `fraction` of the way in.
std::size_t Head(const LaidFile& file, int chunk);
std::size_t Inside(const LaidFile& file, int chunk, std::size_t fraction = 3);

/// An AVI file of `packets` coded as `coding`, laid out as `layout` says.
LaidFile Lay(const Coding& coding, const std::vector<Packet>& packets, const Layout& layout = {});

}  // namespace test_videos
