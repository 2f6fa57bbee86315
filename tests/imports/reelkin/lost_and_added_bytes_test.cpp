#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files.h"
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
// The chunk where most damage begins: in the second part.
constexpr int kChunk = 57;

using Kind = Splice::Kind;

struct Shape {
    std::string name;
    Layout layout;
    bool indexed = true;
};

struct Damage {
    std::string name;
    std::function<Splice(const LaidFile&)> splice;
    /// Only in files of several parts.
    bool parts = false;
    /// Only where the chunks differ in size: plain bitmaps of one size do not tell where a lost
    /// stretch of several ended.
    bool sizesTell = false;
};

// Every layout, with bytes lost, added and repeated at the places where a reader must choose
// what to believe: each frame that the damage does not touch keeps its slot where an index tells
// how many chunks a stretch held, and the count is the file's.
TEST(LostAndAddedBytes, CostOnlyTheFramesThatTheyTouch) {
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
    const std::vector<Damage> damages = {
        {"1 byte lost inside a chunk",
         [](auto& f) {
             return Splice{Kind::Lost, Inside(f, 12), 1};
         }},
        {"8 bytes lost inside a chunk",
         [](auto& f) {
             return Splice{Kind::Lost, Inside(f, kChunk), 8};
         }},
        {"512 bytes lost from inside a chunk",
         [](auto& f) {
             return Splice{Kind::Lost, Inside(f, kChunk, 2), 512};
         }},
        {"a chunk's head lost",
         [](auto& f) {
             return Splice{Kind::Lost, Head(f, kChunk) - 3, 12};
         }},
        {"the first chunk's head lost",
         [](auto& f) {
             return Splice{Kind::Lost, Head(f, 0), 8};
         }},
        {"4 KiB lost across several chunks",
         [](auto& f) {
             return Splice{Kind::Lost, Inside(f, kChunk), 4096};
         },
         false, true},
        {"64 KiB lost",
         [](auto& f) {
             return Splice{Kind::Lost, Inside(f, 20), 65536};
         },
         false, true},
        {"three whole chunks lost",
         [](auto& f) {
             return Splice{Kind::Lost, Head(f, kChunk), Head(f, kChunk + 3) - Head(f, kChunk)};
         },
         false, true},
        {"4 KiB of zeros added before a chunk's head",
         [](auto& f) {
             return Splice{Kind::Zeros, Head(f, kChunk), 4096};
         }},
        {"4 KiB of garbage added inside a chunk",
         [](auto& f) {
             return Splice{Kind::Garbage, Inside(f, kChunk, 2), 4096};
         }},
        {"1 KiB repeated inside a chunk",
         [](auto& f) {
             return Splice{Kind::Repeated, Inside(f, kChunk), 1024};
         }},
        {"a stretch across a chunk's head repeated",
         [](auto& f) {
             return Splice{Kind::Repeated, Head(f, kChunk) - 100, 300};
         }},
        {"a stretch across several chunks repeated",
         [](auto& f) {
             return Splice{Kind::Repeated, Inside(f, kChunk), 3000};
         }},
        {"512 bytes lost inside the first index",
         [](auto& f) {
             const std::size_t index = f.idx1 != kNowhere ? f.idx1 : f.partIndexes.at(0);
             return Splice{Kind::Lost, index + 8 + 40, 512};
         }},
        {"512 bytes lost from the end of a part into the next one's heads",
         [](auto& f) {
             return Splice{Kind::Lost, f.parts.at(1) - 490, 512};
         },
         true},
        {"the heads of a part and its movi list zeroed",
         [](auto& f) {
             return Splice{Kind::Zeroed, f.parts.at(1), 24};
         },
         true},
        {"the first movi list's head zeroed",
         [](auto& f) {
             return Splice{Kind::Zeroed, f.bytes.find("movi") - 8, 12};
         }},
    };
    TempFolder folder;
    const auto path = folder / "damaged.avi";
    for (const Coding& coding : AvailableCodings()) {
        const std::vector<Packet> packets = Packets(coding, kFrames);
        for (const Shape& shape : shapes) {
            const LaidFile file = Lay(coding, packets, shape.layout);
            const bool indexed = file.idx1 != kNowhere || !file.partIndexes.empty();
            for (const Damage& damage : damages) {
                if ((damage.parts && file.parts.size() < 2) ||
                    (damage.sizesTell && coding.encoder.empty()) ||
                    (!indexed && damage.name.find("index") != std::string::npos)) {
                    continue;
                }
                const Splice splice = damage.splice(file);
                if (splice.at + splice.length >= file.video.back().offset) continue;
                SCOPED_TRACE(coding.name + ", " + shape.name + ", " + damage.name + ": " +
                             Describe(splice));
                ASSERT_TRUE(WriteWholeFile(path, Apply(file.bytes, splice)));
                ExpectUntouchedInTheirSlots(coding, file, splice, ShownIn(path),
                                            shape.indexed && ListingsSurvive(file, splice));
            }
        }
    }
}

// Losses and gains of many sizes, from one byte to more than a chunk, at places all over a small
// file of pictures that stand alone, so that each frame tells whether it is in its slot.
TEST(LostAndAddedBytes, SweptOverASmallFile) {
    constexpr int kSweptFrames = 16;
    constexpr std::size_t kStep = 401;
    const std::size_t sizes[] = {1, 3, 8, 100, 512, 1000, 4096};
    const Kind kinds[] = {Kind::Lost, Kind::Zeros, Kind::Garbage, Kind::Repeated};
    Coding coding;
    for (const Coding& available : AvailableCodings()) {
        if (available.encoder == "mjpeg") coding = available;
    }
    const std::vector<Packet> packets = Packets(coding, kSweptFrames);
    TempFolder folder;
    const auto path = folder / "swept.avi";
    for (const bool indexed : {true, false}) {
        const LaidFile file = Lay(coding, packets, {.idx1 = indexed, .audio = true});
        const std::size_t first = file.video.front().offset;
        const std::size_t end = file.video.back().offset + 8 + file.video.back().size;
        int spliced = 0;
        for (const Kind kind : kinds) {
            for (const std::size_t size : sizes) {
                for (std::size_t at = first; at + size <= end; at += kStep) {
                    const Splice splice{kind, at, size};
                    SCOPED_TRACE((indexed ? "with idx1, " : "without an index, ") +
                                 Describe(splice));
                    ASSERT_TRUE(WriteWholeFile(path, Apply(file.bytes, splice)));
                    ExpectUntouchedInTheirSlots(coding, file, splice, ShownIn(path),
                                                indexed && ListingsSurvive(file, splice));
                    ++spliced;
                }
            }
        }
        EXPECT_GT(spliced, 1000);
    }
}

}  // namespace
