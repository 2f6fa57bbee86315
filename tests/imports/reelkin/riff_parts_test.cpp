#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files.h"
#include "imports/reelkin/avi_chunks.h"
#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"
#include "imports/reelkin/reelkin.h"
#include "laid_avi.h"
#include "reading.h"
#include "support/temp_folder.h"

// Layouts are written with designated initializers, which leave the other fields at their
// defaults; this compiler warns of that all the same.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace fs = std::filesystem;
using namespace test_videos;

namespace {

constexpr int kFrames = 40;

struct Case {
    std::string name;
    Layout layout;
};

class RiffParts : public testing::Test {
protected:
    fs::path Write(const std::string& bytes) {
        const fs::path path = m_folder / "小鼠 试验.avi";
        EXPECT_TRUE(WriteWholeFile(path, bytes));
        return path;
    }

    std::vector<int> Read(const std::string& bytes) { return ShownIn(Write(bytes)); }

    TempFolder m_folder;
};

/// Only the pictures that the damage spoils may differ: with B-frames, those of the groups next
/// to the first frame lost; else those after it in its group, or the lost ones alone.
void ExpectInTheirSlots(const Coding& coding, const std::vector<int>& shown, int count,
                        int firstLost, int lastLost = -1) {
    ASSERT_EQ(static_cast<int>(shown.size()), count);
    lastLost = std::max(firstLost, lastLost);
    for (int slot = 0; slot < count; ++slot) {
        const int group = slot / kKeyframeDistance;
        const int lostGroup = firstLost / kKeyframeDistance;
        bool spoiled = slot >= firstLost && group <= lastLost / kKeyframeDistance;
        if (coding.intraOnly) spoiled = slot >= firstLost && slot <= lastLost;
        if (coding.reordered) spoiled = std::abs(group - lostGroup) <= 1;
        if (!spoiled) {
            EXPECT_EQ(shown[slot], slot % kMaxNumber) << "slot " << slot;
        }
    }
}

/// Only chunk `lost` is lost: its slot shows the picture before it.
void ExpectOnlyChunkLost(const Coding& coding, const std::vector<int>& shown, int count, int lost) {
    ExpectInTheirSlots(coding, shown, count, lost);
    if (!coding.reordered && static_cast<int>(shown.size()) == count) {
        EXPECT_EQ(shown[lost], lost - 1);
    }
}

/// Where entry `entry` of part `part`'s `ix00` begins.
std::size_t Entry(const LaidFile& file, int part, int entry) {
    constexpr std::size_t kIndexHead = 8 + 24;
    return file.partIndexes.at(part) + kIndexHead + 8 * static_cast<std::size_t>(entry);
}

TEST_F(RiffParts, EveryLayoutHoldsEveryFrameInItsSlot) {
    for (const Coding& coding : AvailableCodings()) {
        const std::vector<Packet> packets = Packets(coding, kFrames);
        const int count = static_cast<int>(packets.size());
        // What a reader of the wrong stream would show: other numbers.
        std::vector<Packet> others = Packets(coding, 2 * kFrames);
        others.erase(others.begin(), others.begin() + kFrames);

        const std::vector<Case> cases = {
            {"one part", {}},
            {"offsets from the file's start", {.idx1FromFileStart = true}},
            {"no index", {.idx1 = false}},
            {"parts of 7 with both indexes", {.chunksPerPart = 7, .openDml = true}},
            {"parts of 5 with OpenDML indexes only",
             {.chunksPerPart = 5, .idx1 = false, .openDml = true}},
            {"parts of 9 with sound in rec lists and junk",
             {.chunksPerPart = 9, .openDml = true, .audio = true, .recLists = true, .junk = true}},
            {"sound as the first stream", {.audio = true, .audioFirst = true}},
            {"a second video stream", {.chunksPerPart = 6, .openDml = true, .secondVideo = others}},
            {"a start of 5", {.start = 5}},
            {"a start of an hour", {.chunksPerPart = 8, .openDml = true, .start = 89'999}},
            {"a stated size of 16000 x 16000", {.statedWidth = 16'000, .statedHeight = 16'000}},
            {"a stated width of 2 million", {.statedWidth = 2'000'000}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(coding.name + ", " + c.name);
            CReelkin reader(Write(Lay(coding, packets, c.layout).bytes));
            if (c.layout.statedWidth > 0 && coding.encoder.empty()) {
                // Plain bitmaps have no size of their own, and these are too small for the one
                // stated.
                EXPECT_FALSE(reader.StratCapture());
                continue;
            }
            ASSERT_TRUE(reader.StratCapture());
            EXPECT_EQ(reader.GetVideoWidth(), kWidth);
            EXPECT_EQ(reader.GetVideoHeight(), kHeight);
            EXPECT_EQ(reader.GetFrameRate(), 30);
            EXPECT_EQ(Shown(reader), Ascending(count));
            ASSERT_TRUE(reader.reStartCapture());
            EXPECT_EQ(Shown(reader).size(), count);
        }
    }
}

TEST_F(RiffParts, EmptyChunksClosingAPartOrTheFileKeepTheirSlots) {
    constexpr int kPart = 10;
    constexpr int kEmpty = 4;
    for (const Coding& coding : AvailableCodings()) {
        if (coding.reordered) continue;  // Where such frames belong among B-frames is not known.
        std::vector<Packet> packets = Packets(coding, kFrames);
        std::vector<int> expected = Ascending(kFrames);
        for (const int at : {kFrames, kPart - kEmpty}) {
            packets.insert(packets.begin() + at, kEmpty, Packet{});
            expected.insert(expected.begin() + at, kEmpty, at - 1);
        }
        for (const bool idx1 : {true, false}) {
            SCOPED_TRACE(coding.name + (idx1 ? "" : " without idx1"));
            const Layout layout{.chunksPerPart = kPart, .idx1 = idx1, .openDml = true};
            EXPECT_EQ(Read(Lay(coding, packets, layout).bytes), expected);
        }
    }
}

// Indexes are read only where the chunks cannot be walked, so damage to them alone changes
// nothing.
TEST_F(RiffParts, NoDamagedIndexMovesLosesOrRepeatsAFrame) {
    struct Damage {
        std::string name;
        Layout layout;
        void (*apply)(LaidFile&);
    };
    const Layout parts{.chunksPerPart = 8, .openDml = true};
    const std::vector<Damage> damages = {
        {"an ix00 entry beyond the file", parts,
         [](LaidFile& f) { SetNumber(f.bytes, Entry(f, 1, 3), 0x7fff'ffff); }},
        {"two ix00 entries out of order", parts,
         [](LaidFile& f) {
             const std::uint32_t second = NumberAt(f.bytes, Entry(f, 0, 2));
             SetNumber(f.bytes, Entry(f, 0, 2), NumberAt(f.bytes, Entry(f, 0, 3)));
             SetNumber(f.bytes, Entry(f, 0, 3), second);
         }},
        {"an ix00 entry doubled", parts,
         [](LaidFile& f) {
             f.bytes.replace(Entry(f, 2, 4), 8, f.bytes.substr(Entry(f, 2, 3), 8));
         }},
        {"an indx entry beyond the file", parts,
         [](LaidFile& f) { SetNumber(f.bytes, f.superIndex + 8 + 24 + 16, 0x7fff'ffff); }},
        {"two indx entries out of order", parts,
         [](LaidFile& f) {
             const std::size_t first = f.superIndex + 8 + 24;
             const std::string entry = f.bytes.substr(first, 16);
             f.bytes.replace(first, 16, f.bytes.substr(first + 16, 16));
             f.bytes.replace(first + 16, 16, entry);
         }},
        {"an indx entry doubled", parts,
         [](LaidFile& f) {
             const std::size_t first = f.superIndex + 8 + 24;
             f.bytes.replace(first + 16, 16, f.bytes.substr(first, 16));
         }},
        {"idx1 20 entries short",
         {},
         [](LaidFile& f) {
             SetNumber(f.bytes, f.idx1 + 4, NumberAt(f.bytes, f.idx1 + 4) - 20 * 16);
         }},
        {"idx1 without three entries in the middle",
         {},
         [](LaidFile& f) {
             f.bytes.erase(f.idx1 + 8 + 16 * 12, 3 * 16);
             SetNumber(f.bytes, f.idx1 + 4, NumberAt(f.bytes, f.idx1 + 4) - 3 * 16);
             SetNumber(f.bytes, 4, NumberAt(f.bytes, 4) - 3 * 16);
         }},
        {"the head of an ix00 destroyed", parts,
         [](LaidFile& f) { f.bytes.replace(f.partIndexes.at(1), 8, std::string(8, '\x13')); }},
        {"the head of idx1 destroyed", parts,
         [](LaidFile& f) { f.bytes.replace(f.idx1, 8, std::string(8, '\x13')); }},
        {"a RIFF size of 0", parts, [](LaidFile& f) { SetNumber(f.bytes, 4, 0); }},
        {"an AVIX size of 0", parts, [](LaidFile& f) { SetNumber(f.bytes, f.parts.at(1) + 4, 0); }},
        {"a movi list that was never closed",
         {},
         [](LaidFile& f) {
             SetNumber(f.bytes, f.bytes.find("movi") - 4, 0xffff'ffff);
             SetNumber(f.bytes, 4, 0xffff'ffff);
         }},
    };
    for (const Coding& coding : AvailableCodings()) {
        if (coding.intraOnly) continue;  // Frames that depend on others show a slip best.
        const std::vector<Packet> packets = Packets(coding, kFrames);
        for (const Damage& damage : damages) {
            SCOPED_TRACE(coding.name + ", " + damage.name);
            LaidFile file = Lay(coding, packets, damage.layout);
            damage.apply(file);
            EXPECT_EQ(Read(file.bytes), Ascending(static_cast<int>(packets.size())));
        }
    }
}

TEST_F(RiffParts, ADestroyedHeadCostsItsChunkAloneWhateverTheIndexSays) {
    constexpr int kBad = 19;  // In the third part.
    for (const Coding& coding : AvailableCodings()) {
        const std::vector<Packet> packets = Packets(coding, kFrames);
        const int count = static_cast<int>(packets.size());
        for (const int index : {0, 1, 2}) {  // None, a sound one, one wrong where the head is.
            const char* names[] = {"without an index", "with its indexes", "with a wrong index"};
            SCOPED_TRACE(coding.name + " " + names[index]);
            LaidFile file =
                Lay(coding, packets, {.chunksPerPart = 8, .idx1 = index > 0, .openDml = index > 0});
            const ChunkPlace bad = file.video.at(kBad);
            file.bytes.replace(bad.offset, 8, "\x13\x37\xde\xad\xbe\xef\x01\x02");
            if (index == 2) {
                // Its entry in the part's index says the chunk is much larger than it is.
                SetNumber(file.bytes, Entry(file, kBad / 8, kBad % 8) + 4, bad.size + 1000);
            }
            ExpectOnlyChunkLost(coding, Read(file.bytes), count, kBad);
        }
    }
}

// A list's head only says where its chunks are, and damage to it loses none of them.
TEST_F(RiffParts, ADamagedListHeadLosesNoChunk) {
    struct Damage {
        std::string name;
        Layout layout;
        std::size_t (*at)(const LaidFile&);
        std::string bytes;
    };
    const auto firstMovi = [](const LaidFile& f) { return f.bytes.find("movi"); };
    const Layout one{};
    const Layout parts{.chunksPerPart = 8, .openDml = true};
    const std::vector<Damage> damages = {
        {"the type of the only movi list", one, firstMovi, "m\x01vi"},
        {"the code of the only movi list", one,
         [](const LaidFile& f) { return f.bytes.find("movi") - 8; }, "LI\x01T"},
        {"the size of the only movi list", one,
         [](const LaidFile& f) { return f.bytes.find("movi") - 4; }, std::string(4, '\0')},
        {"the code of the first movi list of several", parts,
         [](const LaidFile& f) { return f.bytes.find("movi") - 8; }, "\x01\x02\x03\x04"},
        {"the type of an AVIX part", parts, [](const LaidFile& f) { return f.parts.at(1) + 8; },
         "AV\x01X"},
        {"the code of an AVIX part", parts, [](const LaidFile& f) { return f.parts.at(2); },
         "RIFf"},
        {"the code of a later movi list", parts,
         [](const LaidFile& f) { return f.parts.at(3) + 12; }, "LISt"},
        {"the head of an AVIX part", parts, [](const LaidFile& f) { return f.parts.at(1); },
         std::string(12, '\x13')},
        {"the head of a rec list",
         {.audio = true, .recLists = true},
         [](const LaidFile& f) { return f.bytes.find("rec ", f.bytes.find("movi")) - 8; },
         std::string(12, '\x13')},
        {"the type of a rec list",
         {.audio = true, .recLists = true},
         [](const LaidFile& f) { return f.bytes.find("rec ", f.bytes.find("movi")); },
         "r\x01c "},
    };
    for (const Coding& coding : AvailableCodings()) {
        const std::vector<Packet> packets = Packets(coding, kFrames);
        const int count = static_cast<int>(packets.size());
        for (const Damage& damage : damages) {
            SCOPED_TRACE(coding.name + ", " + damage.name);
            LaidFile file = Lay(coding, packets, damage.layout);
            file.bytes.replace(damage.at(file), damage.bytes.size(), damage.bytes);
            EXPECT_EQ(Read(file.bytes), Ascending(count));
        }
        SCOPED_TRACE(coding.name + ", the first movi list's head and its first chunk's destroyed");
        LaidFile file = Lay(coding, packets);
        file.bytes.replace(file.bytes.find("movi") - 8, 20, std::string(20, '\x13'));
        const std::vector<int> shown = Read(file.bytes);
        ASSERT_EQ(static_cast<int>(shown.size()), count);
        ExpectInTheirSlots(coding, shown, count, 0);
        if (!coding.reordered) {
            EXPECT_EQ(shown[0], kBlack);
        }
    }
}

// Where the headers cannot be walked as they stand, what they say is still found.
TEST_F(RiffParts, DamagedHeadsAmongTheHeadersLoseNothing) {
    struct Damage {
        std::string name;
        std::size_t (*at)(const LaidFile&);
        std::string bytes;
        /// Whether plain bitmaps, whose header names no handler, come through it too.
        bool bitmapsToo = true;
    };
    const auto sound = [](const LaidFile& f) { return f.bytes.find("LIST", 24); };
    const std::vector<Damage> damages = {
        {"the file's head", [](const LaidFile&) -> std::size_t { return 0; },
         std::string(12, '\x13')},
        {"the main header's size set to 0", [](const LaidFile& f) { return f.mainHeader + 4; },
         std::string(4, '\0')},
        {"the main header's size made larger", [](const LaidFile& f) { return f.mainHeader + 5; },
         "\x01"},
        {"the sound's list's size set to 0",
         [](const LaidFile& f) { return f.bytes.find("LIST", 24) + 4; }, std::string(4, '\0')},
        {"the headers' list's head", [](const LaidFile&) -> std::size_t { return 12; },
         std::string(12, '\x13')},
        {"the size of the sound's list",
         [](const LaidFile& f) { return f.bytes.find("LIST", 24) + 4; }, "\xff\xff\xff\x7f"},
        {"the head of the sound's list", sound, std::string(12, '\x13')},
        {"the size of the video's header", [](const LaidFile& f) { return f.streamHeader + 4; },
         "\x01\x01\x00\x00"},
        {"the head of the video's header", [](const LaidFile& f) { return f.streamHeader; },
         std::string(8, '\x13')},
        {"the video's stream type", [](const LaidFile& f) { return f.streamHeader + 8; },
         "\x01\x02\x03\x04"},
        {"the head of the video's format", [](const LaidFile& f) { return f.streamFormat; },
         std::string(8, '\x13')},
        {"the code of the video's format", [](const LaidFile& f) { return f.streamFormat; },
         "stxf"},
        {"the code of the headers' list", [](const LaidFile&) -> std::size_t { return 12; },
         "LIxT"},
        {"the code of the video's list", [](const LaidFile& f) { return f.streamHeader - 12; },
         "LIS\x01"},
        {"the video's rate", [](const LaidFile& f) { return f.streamHeader + 8 + 24; },
         std::string(4, '\0')},
        {"the video's coding", [](const LaidFile& f) { return f.streamFormat + 8 + 16; },
         "\x01\x02\x03\x04", false},
    };
    for (const Coding& coding : AvailableCodings()) {
        const std::vector<Packet> packets = Packets(coding, kFrames);
        for (const Damage& damage : damages) {
            if (coding.encoder.empty() && !damage.bitmapsToo) continue;
            SCOPED_TRACE(coding.name + ", " + damage.name);
            LaidFile file = Lay(coding, packets, {.audio = true, .audioFirst = true});
            file.bytes.replace(damage.at(file), damage.bytes.size(), damage.bytes);
            CReelkin reader(Write(file.bytes));
            ASSERT_TRUE(reader.StratCapture());
            EXPECT_EQ(reader.GetFrameRate(), 30);
            EXPECT_EQ(Shown(reader), Ascending(static_cast<int>(packets.size())));
        }
    }
}

// A code that names the sound's stream but not a sound chunk was a video chunk's.
TEST_F(RiffParts, AVideoChunkWhoseCodeNamesAnotherStreamKeepsItsSlot) {
    constexpr int kBad = 13;
    for (const Coding& coding : AvailableCodings()) {
        const std::vector<Packet> packets = Packets(coding, kFrames);
        const int count = static_cast<int>(packets.size());
        for (const bool idx1 : {true, false}) {
            SCOPED_TRACE(coding.name + (idx1 ? "" : " without idx1"));
            LaidFile file = Lay(coding, packets, {.idx1 = idx1, .audio = true});
            file.bytes[file.video.at(kBad).offset + 1] = '1';
            ExpectOnlyChunkLost(coding, Read(file.bytes), count, kBad);
        }
    }
}

// Without an index, a destroyed stretch that held several chunks would count as one.
TEST_F(RiffParts, AClosingIndexWithItsHeadDestroyedStillKeepsDestroyedChunksApart) {
    constexpr int kBad = 21;
    for (const Coding& coding : AvailableCodings()) {
        SCOPED_TRACE(coding.name);
        const std::vector<Packet> packets = Packets(coding, kFrames);
        const int count = static_cast<int>(packets.size());
        LaidFile file = Lay(coding, packets, {.audio = true});
        file.bytes.replace(file.idx1, 8, std::string(8, '\x13'));
        // Two video chunks and the sound between them, all but the second's data.
        const std::size_t from = file.video.at(kBad).offset;
        const std::size_t to = file.video.at(kBad + 1).offset + 8;
        file.bytes.replace(from, to - from, std::string(to - from, '\0'));
        const std::vector<int> shown = Read(file.bytes);
        ASSERT_EQ(static_cast<int>(shown.size()), count);
        ExpectInTheirSlots(coding, shown, count, kBad, kBad + 1);
    }
}

TEST_F(RiffParts, ACutFileGivesEveryWholeFrameBeforeTheCut) {
    for (const Coding& coding : AvailableCodings()) {
        const std::vector<Packet> packets = Packets(coding, kFrames);
        const LaidFile file = Lay(coding, packets, {.chunksPerPart = 10, .openDml = true});
        const auto inside = [&](int chunk) {
            return file.video.at(chunk).offset + 8 + file.video.at(chunk).size / 2;
        };
        const std::vector<std::pair<std::string, std::size_t>> cuts = {
            {"inside the first chunk", inside(0)},
            {"after the first chunk", file.video.at(1).offset},
            {"inside a chunk of the first part", inside(6)},
            {"inside the first part's index", file.partIndexes.at(0) + 30},
            {"inside idx1", file.idx1 + 40},
            {"inside a head in the second part", file.video.at(14).offset + 5},
            {"where the third part begins", file.parts.at(2)},
            {"inside a chunk of the third part", inside(27)},
            {"inside the last part's index", file.partIndexes.back() + 30},
            {"inside the last chunk", inside(static_cast<int>(packets.size()) - 1)},
        };
        for (const auto& [name, cut] : cuts) {
            SCOPED_TRACE(coding.name + ", cut " + name);
            int whole = 0;
            for (const ChunkPlace& chunk : file.video)
                whole += chunk.offset + 8 + chunk.size <= cut;
            CReelkin reader(Write(file.bytes.substr(0, cut)));
            if (whole == 0) {
                EXPECT_FALSE(reader.StratCapture());
                continue;
            }
            ASSERT_TRUE(reader.StratCapture());
            std::vector<int> shown = Shown(reader);
            ASSERT_EQ(static_cast<int>(shown.size()), whole);
            // B-frames that wait for a picture beyond the cut are lost with it.
            const int sure = coding.reordered ? std::max(0, whole - 2 * kKeyframeDistance) : whole;
            shown.resize(sure);
            EXPECT_EQ(shown, Ascending(sure));
        }
    }
}

}  // namespace

namespace {

/// Why each slot of the file was given, as the walk of its chunks tells.
std::vector<AviSlotReason> Reasons(const std::string& bytes, const std::filesystem::path& path) {
    std::vector<AviSlotReason> reasons;
    EXPECT_TRUE(WriteWholeFile(path, bytes));
    AviFile file;
    EXPECT_TRUE(file.Open(path));
    const std::optional<AviVideoStream> stream = ReadAviVideoStream(file);
    EXPECT_TRUE(stream.has_value());
    if (!stream) return reasons;
    AviChunkWalk walk(file, *stream);
    for (std::optional<VideoChunk> slot; (slot = walk.Next()) && reasons.size() <= 100;) {
        reasons.push_back(slot->reason);
    }
    return reasons;
}

// Every slot tells what gave it: a maintainer reads from that which case decided it.
TEST(SlotReasons, EverySlotTellsWhatGaveIt) {
    const Coding coding = AvailableCodings().front();
    const std::vector<Packet> packets = Packets(coding, 12);
    TempFolder folder;
    const auto path = folder / "reasons.avi";
    using R = AviSlotReason;
    const LaidFile indexed = Lay(coding, packets);
    EXPECT_EQ(Reasons(indexed.bytes, path), std::vector<R>(12, R::Matched));
    EXPECT_EQ(Reasons(Lay(coding, packets, {.idx1 = false}).bytes, path),
              std::vector<R>(12, R::NoIndex));
    // A whole chunk lost leaves its place without one.
    std::string lost = indexed.bytes;
    const std::size_t head = Head(indexed, 5);
    lost.erase(head, Head(indexed, 6) - head);
    std::vector<R> expected(12, R::Matched);
    expected[5] = R::Lost;
    EXPECT_EQ(Reasons(lost, path), expected);
    // An entry's size destroyed among sound entries: its place still takes its chunk, which ends
    // where the next entry's begins.
    std::string sized = indexed.bytes;
    SetNumber(sized, indexed.idx1 + 8 + 5 * 16 + 12, 0xfffffff0);
    EXPECT_EQ(Reasons(sized, path), std::vector<R>(12, R::Matched));
}

}  // namespace

namespace {

// Bytes added before the first movi list move every chunk away from where the part index states
// it, while the closing index counts from the movi list as it is found: the two must not give
// each chunk two places.
TEST(SlotReasons, BytesBeforeTheFirstMoviListMoveNoFrame) {
    const Coding coding = AvailableCodings().front();
    const LaidFile laid = Lay(coding, Packets(coding, 24), {.openDml = true});
    TempFolder folder;
    const auto path = folder / "moved.avi";
    for (const std::size_t added : {std::size_t{1}, std::size_t{4096}}) {
        SCOPED_TRACE(std::to_string(added) + " bytes added");
        std::string bytes = laid.bytes;
        bytes.insert(laid.video.front().offset - 12, std::string(added, '\0'));
        ASSERT_TRUE(WriteWholeFile(path, bytes));
        EXPECT_EQ(ShownIn(path), Ascending(24));
    }
}

}  // namespace

namespace {

// A movi list whose size is too small states its closing index among the chunks: the index, found
// after them, still lists them all, also where bytes lost after that place move them.
TEST(SlotReasons, AMoviListTooShortLeavesNoChunkUnlisted) {
    const Coding coding = AvailableCodings().front();
    const LaidFile laid = Lay(coding, Packets(coding, 24));
    TempFolder folder;
    std::string bytes = laid.bytes;
    const std::size_t movi = Head(laid, 0) - 12;
    SetNumber(bytes, movi + 4, static_cast<std::uint32_t>(Head(laid, 11) + 20 - movi - 8));
    bytes.erase(Head(laid, 18) + 8 + 20, 7);
    EXPECT_EQ(Reasons(bytes, folder / "short.avi"),
              std::vector<AviSlotReason>(24, AviSlotReason::Matched));
}

}  // namespace

namespace {

// A movi list closed before a chunk, a second one opened there and a few stray bytes after its
// head: the closing index still counts from the first, and every chunk keeps its slot.
TEST(SlotReasons, AMoviListSplitInTwoMovesNoFrame) {
    const Coding coding = AvailableCodings().front();
    const LaidFile laid = Lay(coding, Packets(coding, 24), {.audio = true});
    TempFolder folder;
    std::string bytes = laid.bytes;
    const std::size_t movi = Head(laid, 0) - 12;
    const std::size_t split = Head(laid, 11);
    const std::size_t end = movi + 8 + NumberAt(bytes, movi + 4);
    SetNumber(bytes, movi + 4, static_cast<std::uint32_t>(split - movi - 8));
    std::string second = "LIST" + std::string(4, '\0') + "movi" + std::string(10, '\x13');
    SetNumber(second, 4, static_cast<std::uint32_t>(end - split + 4 + 10));
    bytes.insert(split, second);
    SetNumber(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    EXPECT_EQ(Reasons(bytes, folder / "split.avi"),
              std::vector<AviSlotReason>(24, AviSlotReason::Matched));
}

}  // namespace
