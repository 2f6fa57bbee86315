#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files.h"
#include "imports/reelkin/avi_chunks.h"
#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"
#include "laid_avi.h"
#include "reading.h"
#include "slots.h"
#include "splices.h"
#include "support/temp_folder.h"

// Layouts are written with designated initializers, which leave the other fields at their
// defaults; this compiler warns of that all the same.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace test_videos;

namespace {

constexpr int kFrames = 160;
constexpr int kPart = 40;
// The chunk where most damage is: in the second part.
constexpr int kChunk = 57;
// What a file system writes at once, so that a block of another file lands as a whole.
constexpr std::size_t kCluster = 4096;
constexpr std::size_t kMostClusters = 3;
constexpr int kShortRepeats = 30;
constexpr std::size_t kShortestRepeat = 50;
constexpr std::size_t kLongestShortRepeat = 3000;
constexpr unsigned kRandomSets = 8;
constexpr std::size_t kHeadBytes = 8;
// An `ix##` chunk's own header, before its entries.
constexpr std::size_t kPartIndexHeaderBytes = 24;
constexpr std::size_t kPartIndexEntryBytes = 8;

using Kind = Splice::Kind;

std::size_t End(const LaidFile& f, int chunk) {
    return Head(f, chunk) + kHeadBytes + f.video.at(chunk).size;
}

/// The first and the last video chunk of the movi list that holds `chunk`.
std::pair<int, int> ListOf(const LaidFile& f, int chunk) {
    int first = chunk;
    int last = chunk;
    while (first > 0 && PartOf(f, first - 1) == PartOf(f, chunk)) --first;
    while (last + 1 < static_cast<int>(f.video.size()) && PartOf(f, last + 1) == PartOf(f, chunk)) {
        ++last;
    }
    return {first, last};
}

struct Shape {
    std::string name;
    Layout layout;
    bool indexed = true;
};

struct Damage {
    std::string name;
    /// The splices, in the offsets of the file, which they may first change in place; `other` is
    /// laid out alike, with other pictures.
    std::function<std::vector<Splice>(LaidFile& file, const LaidFile& other)> splices;
    /// Only where the chunks differ in size: plain bitmaps of one size do not tell a copy of whole
    /// chunks from the chunks after it, nor where a lost stretch of several ended.
    bool sizesTell = false;
    bool sound = false;
    bool openDml = false;
    /// The super index states how many chunks each part holds, so that where a part's own index
    /// is lost, the count still holds and the chunks of the other parts keep their slots.
    bool partsCounted = false;
    /// Only where an index lists the chunks: without one, what stretches written twice, or such
    /// damage mixed, held is not told.
    bool indexTells = false;
};

/// Splices drawn from `seed`.
std::vector<Splice> RandomSet(const LaidFile& f, unsigned seed) {
    std::mt19937 random(seed);
    return RandomSplices(f, random);
}

/// The first video chunk whose data, past its head, get bytes that are not theirs: bytes added
/// or written over inside them. The decoder of MPEG-4 Part 2 judges from how each picture ends
/// how the pictures after it are coded; such bytes can change that beyond the next keyframe. Of
/// those pictures only their chunks can be checked: each must stand in its own slot.
std::optional<int> FirstForeignInside(const LaidFile& file, const std::vector<Splice>& splices) {
    std::optional<int> first;
    for (const Splice& splice : splices) {
        if (splice.kind != Kind::Garbage && splice.kind != Kind::Overwritten) continue;
        for (int chunk = 0; chunk < static_cast<int>(file.video.size()); ++chunk) {
            const ChunkPlace& place = file.video[chunk];
            const std::size_t data = place.offset + kHeadBytes;
            if (splice.at + splice.length > data && splice.at < data + place.size) {
                if (!first || chunk < *first) first = chunk;
                break;
            }
        }
    }
    return first;
}

/// Every chunk that the splices do not touch gives its own slot its own bytes.
void ExpectChunksInTheirSlots(const LaidFile& file, const std::vector<Splice>& splices,
                              const std::filesystem::path& path) {
    const std::vector<int> touched = Touched(file, splices);
    AviFile avi;
    ASSERT_TRUE(avi.Open(path));
    const std::optional<AviVideoStream> stream = ReadAviVideoStream(avi);
    ASSERT_TRUE(stream.has_value());
    AviChunkWalk walk(avi, *stream);
    std::vector<std::string> slots;
    for (std::optional<VideoChunk> slot;
         slots.size() <= file.video.size() && (slot = walk.Next());) {
        std::string bytes(slot->size, '\0');
        if (!avi.Read(slot->data, slot->size, reinterpret_cast<std::uint8_t*>(bytes.data()))) {
            bytes.clear();
        }
        slots.push_back(bytes);
    }
    ASSERT_EQ(slots.size(), file.video.size());
    for (int chunk = 0; chunk < static_cast<int>(file.video.size()); ++chunk) {
        if (std::find(touched.begin(), touched.end(), chunk) != touched.end()) continue;
        const ChunkPlace& place = file.video[chunk];
        EXPECT_EQ(slots[chunk], file.bytes.substr(place.offset + kHeadBytes, place.size))
            << "chunk " << chunk;
    }
}

/// Where a part's own index is lost, the super index still tells how many chunks each part
/// holds: the count is the file's, and every chunk of a part that the splices touch no chunk of
/// keeps its slot.
void ExpectOtherPartsInTheirSlots(const Coding& coding, const LaidFile& file,
                                  const std::vector<Splice>& splices,
                                  const std::vector<int>& shown) {
    const std::vector<int> touched = Touched(file, splices);
    std::set<std::size_t> damaged;
    for (const int chunk : touched) damaged.insert(PartOf(file, chunk));
    ASSERT_EQ(shown.size(), file.video.size());
    for (int chunk = 0; chunk < static_cast<int>(file.video.size()); ++chunk) {
        if (damaged.contains(PartOf(file, chunk)) || Spoiled(coding, touched, chunk)) continue;
        EXPECT_EQ(shown[chunk], chunk % kMaxNumber) << "chunk " << chunk << " of another part";
    }
}

// Damage comes in several places at once: each must cost no more than it would alone. Where
// indexes list the chunks, every frame that no damage touches keeps its slot; where they do not,
// the frames between two damaged places keep their order and move by no more than the damage
// before them can explain.
TEST(SeveralDamages, EachCostsOnlyTheFramesThatItTouches) {
    const std::vector<Shape> shapes = {
        {"one part with idx1", {}},
        {"one part with idx1 and OpenDML indexes", {.openDml = true}},
        {"parts with idx1 closing the first", {.chunksPerPart = kPart, .openDml = true}},
        {"parts with OpenDML indexes only",
         {.chunksPerPart = kPart, .idx1 = false, .openDml = true}},
        {"interleaved sound", {.audio = true}},
        {"no index", {.idx1 = false}, false},
        {"interleaved sound without an index", {.idx1 = false, .audio = true}, false},
    };
    std::vector<Damage> damages = {
        {.name = "8 and 512 bytes lost inside two neighbouring frames",
         .splices =
             [](LaidFile& f, const LaidFile&) {
                 return std::vector<Splice>{{Kind::Lost, Inside(f, 50), 8},
                                            {Kind::Lost, Inside(f, 51, 2), 512}};
             }},
        {.name = "clusters of another file written over chunks",
         .splices =
             [](LaidFile& f, const LaidFile& other) {
                 const auto [first, last] = ListOf(f, kChunk);
                 const std::size_t at = (Head(f, first + 1) + kCluster - 1) / kCluster * kCluster;
                 const std::size_t clusters =
                     std::clamp<std::size_t>((Head(f, last) - at) / kCluster, 1, kMostClusters);
                 const std::size_t length = clusters * kCluster;
                 return std::vector<Splice>{
                     {Kind::Overwritten, at, length, other.bytes.substr(at, length)}};
             }},
        {.name = "most of a movi list written twice",
         .splices =
             [](LaidFile& f, const LaidFile&) {
                 const auto [first, last] = ListOf(f, kChunk);
                 const std::size_t from = Inside(f, first + 2);
                 return std::vector<Splice>{{Kind::Repeated, from, Inside(f, last - 2) - from}};
             },
         .sizesTell = true,
         .indexTells = true},
        {.name = "many short stretches written twice",
         .splices =
             [](LaidFile& f, const LaidFile&) {
                 // Each in a stretch of its own, so that none overlaps another.
                 std::mt19937 random(kShortRepeats);
                 const std::size_t begin = Head(f, 0);
                 const std::size_t room = (f.video.back().offset - begin) / kShortRepeats;
                 const std::size_t longest = std::min(kLongestShortRepeat, room / 2);
                 std::vector<Splice> splices;
                 for (int i = 0; i < kShortRepeats; ++i) {
                     const std::size_t length =
                         kShortestRepeat + random() % (longest - kShortestRepeat + 1);
                     splices.push_back(
                         {Kind::Repeated, begin + i * room + random() % (room - length), length});
                 }
                 return splices;
             },
         .sizesTell = true,
         .indexTells = true},
        {.name = "a part's ix## destroyed and bytes lost inside a chunk of that part",
         .splices =
             [](LaidFile& f, const LaidFile&) {
                 return std::vector<Splice>{
                     {Kind::Overwritten, f.partIndexes.at(PartOf(f, kChunk)),
                      kHeadBytes + kPartIndexHeaderBytes + 3 * kPartIndexEntryBytes},
                     {Kind::Lost, Inside(f, kChunk, 2), 512}};
             },
         .openDml = true,
         .partsCounted = true},
        {.name = "a byte added inside a sound chunk that ends in a printable byte",
         .splices =
             [](LaidFile& f, const LaidFile&) {
                 // Where the chunk's size says the next head begins stand that byte and three of
                 // the next video chunk's code.
                 const std::size_t sound = End(f, kChunk) + f.video.at(kChunk).size % 2;
                 EXPECT_EQ(f.bytes.substr(sound + 2, 2), "wb");
                 const std::size_t size = NumberAt(f.bytes, sound + 4);
                 f.bytes[sound + kHeadBytes + size - 1] = 'A';
                 return std::vector<Splice>{{Kind::Zeros, sound + kHeadBytes + size / 2, 1}};
             },
         .sound = true},
    };
    for (unsigned seed = 1; seed <= kRandomSets; ++seed) {
        damages.push_back(
            {.name = "random set " + std::to_string(seed),
             .splices = [seed](LaidFile& f, const LaidFile&) { return RandomSet(f, seed); },
             .sizesTell = true,
             .indexTells = true});
    }

    TempFolder folder;
    const auto path = folder / "damaged.avi";
    for (const Coding& coding : AvailableCodings()) {
        const std::vector<Packet> packets = Packets(coding, kFrames);
        std::vector<Packet> others = Packets(coding, 2 * kFrames);
        others.erase(others.begin(), others.begin() + kFrames);
        for (const Shape& shape : shapes) {
            const LaidFile laid = Lay(coding, packets, shape.layout);
            const LaidFile other = Lay(coding, others, shape.layout);
            for (const Damage& damage : damages) {
                if ((damage.sizesTell && coding.encoder.empty()) ||
                    (damage.sound && !shape.layout.audio) ||
                    (damage.openDml && !shape.layout.openDml) ||
                    (damage.indexTells && !shape.indexed)) {
                    continue;
                }
                LaidFile file = laid;
                const std::vector<Splice> splices = damage.splices(file, other);
                SCOPED_TRACE(coding.name + ", " + shape.name + ", " + damage.name + ": " +
                             Describe(splices));
                ASSERT_TRUE(WriteWholeFile(path, Apply(file.bytes, splices)));
                const std::vector<int> shown = ShownIn(path);
                const bool listed = shape.indexed && ListingsSurvive(file, splices);
                if (listed) ExpectChunksInTheirSlots(file, splices, path);
                const std::optional<int> foreign =
                    coding.tag == "XVID" ? FirstForeignInside(file, splices) : std::nullopt;
                if (foreign && listed) {
                    const std::vector<int> touched = Touched(file, splices);
                    for (int chunk = 0; chunk < *foreign; ++chunk) {
                        if (Spoiled(coding, touched, chunk)) continue;
                        EXPECT_EQ(shown.at(chunk), chunk % kMaxNumber) << "chunk " << chunk;
                    }
                } else {
                    ExpectUntouchedInTheirSlots(coding, file, splices, shown, listed);
                }
                if (damage.partsCounted && file.parts.size() > 1) {
                    ExpectOtherPartsInTheirSlots(coding, file, splices, shown);
                }
            }
        }
    }
}

}  // namespace
