#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/files.h"
#include "imports/reelkin/avi_chunks.h"
#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"
#include "imports/reelkin/avi_index.h"
#include "imports/reelkin/reelkin.h"
#include "laid_avi.h"
#include "reading.h"
#include "slots.h"
#include "splices.h"
#include "support/temp_folder.h"

// Layouts are written with designated initializers, which leave the other fields at their
// defaults; this compiler warns of that all the same.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace fs = std::filesystem;
using namespace test_videos;

namespace {

constexpr int kFrames = 160;
constexpr int kPart = 40;
constexpr int kChunk = 57;
constexpr std::size_t kHeadBytes = 8;
constexpr std::size_t kListHeadBytes = 12;
// Both kinds of OpenDML index begin with 24 bytes that say what their entries are; a part's index
// states there, from its 12th byte on, the place that its entries count from.
constexpr std::size_t kIndexHeaderBytes = 24;
constexpr std::size_t kEntriesInUseAt = 4;
constexpr std::size_t kBaseAt = 12;
constexpr std::size_t kSuperEntryBytes = 16;
constexpr std::size_t kIdx1EntryBytes = 16;
constexpr std::uint32_t kKeyframe = 0x10;

constexpr std::size_t kNestedLists = 150'000;
constexpr std::size_t kNestedInMovi = 1'000'000;
constexpr std::size_t kEmptyRecLists = 1'000'000;
constexpr std::size_t kHeadsNear4GiB = 500'000;
constexpr std::size_t kEmptyVideoChunks = 10'000;
constexpr std::size_t kEvery12Bytes = 4 << 20;
constexpr std::size_t kFakeBlockBytes = 1 << 20;
constexpr std::size_t kSuperEntries = 60'000;
constexpr std::size_t kJunkChunks = 200'000;
constexpr std::size_t kRepeatedEntries = 200'000;
constexpr std::size_t kPartIndexEntryBytes = 8;
constexpr std::size_t kJunkAfterIndexBytes = 4 << 20;
/// What opening and walking a file may read of it, for each of its bytes, besides its indexes.
constexpr std::uint64_t kMostReadsPerByte = 4;
/// The calls to the system that opening and walking a file may make for each MiB of it: far fewer
/// than the chunks or index entries that a MiB can hold.
constexpr std::uint64_t kMostCallsPerMiB = 32;
constexpr std::uint64_t kMiB = 1 << 20;
/// How many calls to the system walking the chunks may make once the headers and indexes are
/// read: one for so many of the file's bytes, and a few more. Reading a few bytes on their own
/// for every head makes a call for every few bytes.
constexpr std::uint64_t kLeastBytesPerCall = 1024;
constexpr std::uint64_t kFewCalls = 256;

std::string U32(std::size_t number) {
    const auto value = static_cast<std::uint32_t>(number);
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

std::string Head(std::string_view code, std::size_t size) {
    return std::string(code) + U32(size);
}

void AddTo64(std::string& bytes, std::size_t at, std::uint64_t by) {
    std::uint64_t number = 0;
    std::memcpy(&number, bytes.data() + at, sizeof number);
    number += by;
    std::memcpy(bytes.data() + at, &number, sizeof number);
}

std::string RandomBytes(std::mt19937& random, std::size_t count) {
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

std::size_t FirstMovi(const LaidFile& f) {
    return f.video.at(0).offset - kListHeadBytes;
}

/// The lists that hold the place `at`, the outermost first. A place where a list's data end is
/// outside it, and so is its head.
std::vector<std::size_t> ListsHolding(const std::string& bytes, std::size_t at) {
    std::vector<std::size_t> lists;
    std::size_t end = bytes.size();
    for (std::size_t head = 0; head < at && head + kHeadBytes <= end;) {
        const std::string code = bytes.substr(head, 4);
        const std::size_t size = NumberAt(bytes, head + 4);
        if ((code == "RIFF" || code == "LIST") && head + kListHeadBytes <= at &&
            at < head + kHeadBytes + size) {
            lists.push_back(head);
            end = head + kHeadBytes + size;
            head += kListHeadBytes;
            continue;
        }
        const std::size_t next = head + kHeadBytes + size + size % 2;
        if (next > at) break;
        head = next;
    }
    return lists;
}

struct Insertion {
    std::size_t at;
    std::string bytes;
};

/// The file with bytes inserted at its own offsets: every list that holds them grows by them, and
/// every place that the laid file tells moves with them. What the indexes state stays as it was.
LaidFile Inserted(const LaidFile& file, const std::vector<Insertion>& insertions) {
    LaidFile grown = file;
    for (const Insertion& insertion : insertions) {
        for (const std::size_t list : ListsHolding(file.bytes, insertion.at)) {
            SetNumber(grown.bytes, list + 4,
                      static_cast<std::uint32_t>(NumberAt(grown.bytes, list + 4) +
                                                 insertion.bytes.size()));
        }
    }
    std::vector<Insertion> order = insertions;
    std::sort(order.begin(), order.end(),
              [](const Insertion& a, const Insertion& b) { return a.at > b.at; });
    for (const Insertion& insertion : order) grown.bytes.insert(insertion.at, insertion.bytes);
    const auto move = [&](std::size_t& place) {
        if (place == kNowhere) return;
        std::size_t by = 0;
        for (const Insertion& insertion : insertions) {
            if (insertion.at <= place) by += insertion.bytes.size();
        }
        place += by;
    };
    for (ChunkPlace& chunk : grown.video) move(chunk.offset);
    for (std::size_t& part : grown.parts) move(part);
    for (std::size_t& index : grown.partIndexes) move(index);
    for (std::size_t* place : {&grown.superIndex, &grown.idx1, &grown.streamHeader,
                               &grown.streamFormat, &grown.mainHeader}) {
        move(*place);
    }
    return grown;
}

/// Moves what the OpenDML indexes state by `by`, for bytes inserted before the first movi list:
/// where the super index finds the parts' indexes, and where these find their chunks.
void KeepOpenDmlPlaces(LaidFile& f, std::size_t by) {
    const std::size_t entries = NumberAt(f.bytes, f.superIndex + kHeadBytes + kEntriesInUseAt);
    for (std::size_t i = 0; i < entries; ++i) {
        AddTo64(f.bytes, f.superIndex + kHeadBytes + kIndexHeaderBytes + i * kSuperEntryBytes, by);
    }
    for (const std::size_t index : f.partIndexes) {
        AddTo64(f.bytes, index + kHeadBytes + kBaseAt, by);
    }
}

/// Lists of headers, each holding the next, the innermost empty.
std::string NestedLists(std::size_t count) {
    std::string lists;
    lists.reserve(count * kListHeadBytes);
    for (std::size_t i = 0; i < count; ++i) {
        lists += Head("LIST", 4 + kListHeadBytes * (count - 1 - i)) + "odml";
    }
    return lists;
}

/// Whole `00dc` chunks of a few random bytes, one after another.
std::string FakeChunks(std::size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::string chunks;
    while (chunks.size() < bytes) {
        const std::size_t size = 2 * (1 + random() % 16);
        chunks += Head("00dc", size) + RandomBytes(random, size);
    }
    return chunks;
}

/// Heads of `00dc` chunks, one after another, whose sizes run far past any file's end.
std::string HeadsNear4GiB(std::size_t count) {
    std::mt19937 random(5);
    std::string heads;
    heads.reserve(count * kHeadBytes);
    for (std::size_t i = 0; i < count; ++i) heads += Head("00dc", 0xffffffff - random() % 65536);
    return heads;
}

std::string EmptyRecLists(std::size_t count) {
    std::string lists;
    lists.reserve(count * kListHeadBytes);
    for (std::size_t i = 0; i < count; ++i) lists += Head("LIST", 4) + "rec ";
    return lists;
}

/// Heads of `00dc` chunks every 12 bytes, each stating 2 to 3 MiB that end 4 bytes before another
/// head: each is whole and followed nearly by one, far ahead.
std::string HeadsEvery12Bytes(std::size_t bytes) {
    std::mt19937 random(6);
    std::string heads;
    while (heads.size() < bytes) {
        heads +=
            Head("00dc", (2 << 20) + 12 * (random() % ((1 << 20) / 12))) + RandomBytes(random, 4);
    }
    return heads;
}

std::string EmptyJunk(std::size_t count) {
    std::string junk;
    junk.reserve(count * kHeadBytes);
    for (std::size_t i = 0; i < count; ++i) junk += Head("JUNK", 0);
    return junk;
}

/// The file with the last entry of its `idx1`, of its video stream's first `ix##` chunk, or of
/// both, written again after it `kRepeatedEntries` times: entries of a chunk listed already, which
/// the reader passes over. The indexes' sizes, and the count that an `ix##` states, grow with them.
LaidFile LastEntryRepeated(const LaidFile& f, bool idx1, bool partIndex) {
    std::vector<Insertion> insertions;
    const auto repeat = [&](std::size_t index, std::size_t entryBytes) {
        const std::size_t last = index + kHeadBytes + NumberAt(f.bytes, index + 4) - entryBytes;
        std::string repeated;
        repeated.reserve(kRepeatedEntries * entryBytes);
        for (std::size_t i = 0; i < kRepeatedEntries; ++i)
            repeated += f.bytes.substr(last, entryBytes);
        insertions.push_back({last, repeated});
    };
    if (idx1) repeat(f.idx1, kIdx1EntryBytes);
    if (partIndex) repeat(f.partIndexes.at(0), kPartIndexEntryBytes);
    LaidFile grown = Inserted(f, insertions);
    const auto grow = [&](std::size_t at, std::size_t by) {
        SetNumber(grown.bytes, at, static_cast<std::uint32_t>(NumberAt(grown.bytes, at) + by));
    };
    if (idx1) grow(grown.idx1 + 4, kRepeatedEntries * kIdx1EntryBytes);
    if (partIndex) {
        grow(grown.partIndexes.at(0) + 4, kRepeatedEntries * kPartIndexEntryBytes);
        grow(grown.partIndexes.at(0) + kHeadBytes + kEntriesInUseAt, kRepeatedEntries);
    }
    return grown;
}

/// The file whose super index lists, besides the parts' indexes, so many more in the order of
/// their places, at odd places within the file where no index stands.
LaidFile SuperIndexOfOddPlaces(const LaidFile& f) {
    const std::size_t entries = f.superIndex + kHeadBytes + kIndexHeaderBytes;
    const std::size_t had = NumberAt(f.bytes, f.superIndex + kHeadBytes + kEntriesInUseAt);
    const std::size_t added = (kSuperEntries - had) * kSuperEntryBytes;
    LaidFile grown = Inserted(f, {{entries + had * kSuperEntryBytes, std::string(added, '\0')}});
    KeepOpenDmlPlaces(grown, added);
    std::string& bytes = grown.bytes;
    SetNumber(bytes, f.superIndex + 4, NumberAt(bytes, f.superIndex + 4) + added);
    SetNumber(bytes, f.superIndex + kHeadBytes + kEntriesInUseAt, kSuperEntries);
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < had; ++i) {
        listed.push_back(bytes.substr(entries + i * kSuperEntryBytes, kSuperEntryBytes));
    }
    std::mt19937 random(6);
    while (listed.size() < kSuperEntries) {
        const std::uint64_t offset = 1 + 2 * (random() % (bytes.size() / 2));
        std::string entry(reinterpret_cast<const char*>(&offset), sizeof offset);
        listed.push_back(entry + U32(32 + random() % 4096) + U32(1 + random() % 100));
    }
    std::sort(listed.begin(), listed.end(), [](const std::string& a, const std::string& b) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a.data(), sizeof x);
        std::memcpy(&y, b.data(), sizeof y);
        return x < y;
    });
    for (std::size_t i = 0; i < listed.size(); ++i) {
        bytes.replace(entries + i * kSuperEntryBytes, kSuperEntryBytes, listed[i]);
    }
    return grown;
}

/// The largest video chunk from `first` to `last`.
int Largest(const LaidFile& f, int first, int last) {
    int largest = first;
    for (int chunk = first; chunk <= last; ++chunk) {
        if (f.video.at(chunk).size > f.video.at(largest).size) largest = chunk;
    }
    return largest;
}

/// Heads of `00dc` chunks written over the chunk's data, each with a size that reaches the next.
std::vector<Splice> FakeHeadsInside(const LaidFile& f, int chunk) {
    std::mt19937 random(chunk);
    const std::size_t data = f.video.at(chunk).offset + kHeadBytes;
    const std::size_t end = data + f.video.at(chunk).size;
    std::vector<Splice> splices;
    for (std::size_t at = data + 16 + random() % 16; at + kHeadBytes + 16 <= end;) {
        const std::size_t size = 2 * (4 + random() % 20);
        splices.push_back({Splice::Kind::Overwritten, at, kHeadBytes, Head("00dc", size)});
        at += kHeadBytes + size;
    }
    return splices;
}

/// Two printable bytes after each chunk of the first movi list, so that each size read there
/// finds a code that is not quite that of a chunk.
LaidFile StrayBytesAfterEveryChunk(const LaidFile& f) {
    std::mt19937 random(2);
    std::vector<Insertion> strays;
    const std::size_t movi = FirstMovi(f);
    const std::size_t end = movi + kHeadBytes + NumberAt(f.bytes, movi + 4);
    for (std::size_t at = movi + kListHeadBytes; at < end;) {
        const std::size_t size = NumberAt(f.bytes, at + 4);
        at += kHeadBytes + size + size % 2;
        strays.push_back(
            {at, {static_cast<char>('0' + random() % 75), static_cast<char>('0' + random() % 75)}});
    }
    return Inserted(f, strays);
}

/// The sizes of the indexes that the laid file tells of, with their heads.
std::uint64_t IndexBytes(const LaidFile& f) {
    std::vector<std::size_t> indexes = f.partIndexes;
    for (const std::size_t index : {f.idx1, f.superIndex}) {
        if (index != kNowhere) indexes.push_back(index);
    }
    std::uint64_t bytes = 0;
    for (const std::size_t index : indexes) bytes += kHeadBytes + NumberAt(f.bytes, index + 4);
    return bytes;
}

struct Walked {
    std::size_t slots = 0;
    std::uint64_t bytesRead = 0;
    std::uint64_t readCalls = 0;
    /// The calls to the system that walking the chunks made, once the headers and the indexes
    /// were read.
    std::uint64_t walkCalls = 0;
};

/// Opens the file and walks its chunks as the reader does, without decoding them; no further than
/// `limit` slots and one.
Walked Walk(const fs::path& path, std::size_t limit) {
    Walked walked;
    AviFile file;
    if (!file.Open(path)) return walked;
    const std::optional<AviVideoStream> stream = ReadAviVideoStream(file);
    if (stream) {
        AviChunkWalk walk(file, *stream);
        const std::uint64_t calls = file.ReadCalls();
        while (walked.slots <= limit && walk.Next()) ++walked.slots;
        walked.walkCalls = file.ReadCalls() - calls;
    }
    walked.bytesRead = file.BytesRead();
    walked.readCalls = file.ReadCalls();
    return walked;
}

/// A hostile file: its places as the laid file tells them, and damage made on top.
struct Hostile {
    LaidFile file;
    std::vector<Splice> splices = {};
    /// Whether the reader can count the chunks: an index that lists them stands, or no damage
    /// leaves it in doubt.
    bool counted = true;
    /// Whether a frame can be read at all.
    bool readable = true;
    /// What searches for index chunks that are not where they are stated may read besides.
    std::uint64_t searchBytes = 0;
    /// Where set, the walk reads no more than this.
    std::uint64_t mostBytesRead = 0;
    /// How many slots the walk may give at the most; 0 bounds them by the file's bytes alone.
    std::size_t mostSlots = 0;
};

void ExpectRead(const Coding& coding, const Hostile& hostile, const fs::path& path) {
    const std::size_t limit = 2 * hostile.file.video.size() + 16;
    CReelkin reader(path);
    const bool opened = reader.StratCapture();
    const std::vector<int> shown = ShownUpTo(reader, limit);
    EXPECT_LE(shown.size(), limit) << "the reader does not end";
    if (hostile.readable) {
        EXPECT_TRUE(opened);
        ExpectUntouchedInTheirSlots(coding, hostile.file, hostile.splices, shown, hostile.counted);
    } else {
        EXPECT_FALSE(opened);
        EXPECT_TRUE(shown.empty());
    }
}

void ExpectWalkedCheaply(const Hostile& hostile, const fs::path& path) {
    const std::uint64_t size = fs::file_size(path);
    const Walked walked = Walk(path, size);
    EXPECT_LE(walked.slots, hostile.mostSlots > 0 ? hostile.mostSlots : size)
        << "the walk does not end";
    EXPECT_LE(walked.bytesRead,
              hostile.mostBytesRead > 0
                  ? hostile.mostBytesRead
                  : kMostReadsPerByte * size + IndexBytes(hostile.file) + hostile.searchBytes)
        << "of " << size << " bytes";
    EXPECT_LE(walked.readCalls, kMostCallsPerMiB * (size / kMiB + 1)) << "of " << size << " bytes";
    EXPECT_LE(walked.walkCalls, size / kLeastBytesPerCall + kFewCalls) << "of " << size << " bytes";
}

struct Case {
    std::string name;
    Layout layout;
    std::function<Hostile(const LaidFile&)> make;
    /// Whether the chunks' sizes must tell them apart for the index to place them: where every
    /// chunk has one size, as plain bitmaps do, it cannot tell how far the chunks after a long
    /// stretch that breaks the walk moved.
    bool needsSizesThatTell = false;
};

// Files made to cost a reader its stack, its time or its memory, or to lead it astray with
// structure that looks sound. Whatever they hold, the reader ends; it gives every frame that the
// file holds where it can count them, without reading much more than the file; and it refuses a
// file without a frame.
TEST(HostileFiles, CostNoMoreThanTheirBytesAndLoseNoFrame) {
    std::vector<Case> cases;
    for (const std::size_t few : {0, 3}) {
        for (const std::size_t after : {0, 1, 2, 3}) {
            cases.push_back({"a part without idx1, " + std::to_string(few) +
                                 " bytes, then `RIFF` and " + std::to_string(after) + " bytes",
                             {.idx1 = false},
                             [few, after](const LaidFile& f) {
                                 Hostile h{f};
                                 h.file.bytes +=
                                     std::string(few, '\x13') + "RIFF" + std::string(after, '\x01');
                                 return h;
                             }});
        }
    }
    const std::vector<Case> others = {
        {"`RIFF` and 2 bytes alone",
         {},
         [](const LaidFile&) {
             return Hostile{{.bytes = "RIFF\x01\x02"}, {}, true, false};
         }},
        {"150,000 nested lists before the main header",
         {},
         [](const LaidFile& f) {
             return Hostile{Inserted(f, {{f.mainHeader, NestedLists(kNestedLists)}})};
         }},
        {"150,000 nested lists after the stream headers",
         {.openDml = true},
         [](const LaidFile& f) {
             const std::string lists = NestedLists(kNestedLists);
             Hostile h{Inserted(f, {{f.bytes.find("odml") - kHeadBytes, lists}})};
             KeepOpenDmlPlaces(h.file, lists.size());
             return h;
         }},
        {"150,000 nested lists and no headers",
         {},
         [](const LaidFile&) {
             const std::string lists = NestedLists(kNestedLists);
             const std::string headers = Head("LIST", 4 + lists.size()) + "hdrl" + lists;
             return Hostile{
                 {.bytes = Head("RIFF", 4 + headers.size()) + "AVI " + headers}, {}, true, false};
         }},
        {"1 MiB of chained fake 00dc chunks between two chunks, idx1 left as it was",
         {},
         [](const LaidFile& f) {
             return Hostile{
                 Inserted(f, {{f.video.at(kChunk).offset, FakeChunks(kFakeBlockBytes, 1)}})};
         }},
        {"fake 00dc heads inside a chunk's data",
         {},
         [](const LaidFile& f) {
             return Hostile{f, FakeHeadsInside(f, Largest(f, kChunk - 8, kChunk + 8))};
         }},
        {"fake 00dc heads inside a chunk's data, without an index",
         {.idx1 = false},
         [](const LaidFile& f) {
             return Hostile{f, FakeHeadsInside(f, Largest(f, kChunk - 8, kChunk + 8))};
         }},
        {"fake 00dc heads inside a chunk whose head is destroyed",
         {},
         [](const LaidFile& f) {
             const int chunk = Largest(f, kChunk - 8, kChunk + 8);
             std::vector<Splice> splices = FakeHeadsInside(f, chunk);
             splices.push_back({Splice::Kind::Overwritten, f.video.at(chunk).offset, kHeadBytes});
             return Hostile{f, splices, ListingsSurvive(f, splices)};
         }},
        {"two stray bytes after every chunk, idx1 left as it was",
         {.audio = true},
         [](const LaidFile& f) { return Hostile{StrayBytesAfterEveryChunk(f)}; }},
        {"two stray bytes after every chunk, without an index",
         {.idx1 = false, .audio = true},
         [](const LaidFile& f) { return Hostile{StrayBytesAfterEveryChunk(f)}; }},
        {"idx1 of random entries, a chunk's head and bytes inside another lost",
         {.audio = true},
         [](const LaidFile& f) {
             Hostile h{f};
             std::mt19937 random(3);
             const std::size_t movi = FirstMovi(f);
             const std::size_t moviBytes = NumberAt(f.bytes, movi + 4);
             const std::size_t entries = f.idx1 + kHeadBytes;
             for (std::size_t entry = entries; entry < entries + NumberAt(f.bytes, f.idx1 + 4);
                  entry += kIdx1EntryBytes) {
                 SetNumber(h.file.bytes, entry + 4, random() % 2 == 0 ? kKeyframe : 0);
                 SetNumber(h.file.bytes, entry + 8, random() % moviBytes);
                 SetNumber(h.file.bytes, entry + 12, random() % 2048);
             }
             const ChunkPlace& other = f.video.at(kChunk + 20);
             h.splices = {{Splice::Kind::Lost, f.video.at(kChunk).offset - 3, 12},
                          {Splice::Kind::Lost, other.offset + kHeadBytes + other.size / 2, 512}};
             h.counted = false;
             return h;
         }},
        {"a super index of 60,000 entries that point nowhere",
         {.chunksPerPart = kPart, .openDml = true},
         [](const LaidFile& f) {
             const std::size_t entries = f.superIndex + kHeadBytes + kIndexHeaderBytes;
             const std::size_t had = NumberAt(f.bytes, f.superIndex + kHeadBytes + kEntriesInUseAt);
             const std::size_t added = (kSuperEntries - had) * kSuperEntryBytes;
             Hostile h{Inserted(f, {{entries, std::string(added, '\0')}})};
             KeepOpenDmlPlaces(h.file, added);
             std::string& bytes = h.file.bytes;
             SetNumber(bytes, f.superIndex + 4, NumberAt(bytes, f.superIndex + 4) + added);
             SetNumber(bytes, f.superIndex + kHeadBytes + kEntriesInUseAt, kSuperEntries);
             // Half of them beyond the file's end, half at odd places, where no chunk begins.
             std::mt19937 random(4);
             for (std::size_t i = 0; i < kSuperEntries; ++i) {
                 const std::size_t entry = entries + i * kSuperEntryBytes;
                 const std::uint64_t offset =
                     i % 2 == 0 ? bytes.size() + random() : 1 + 2 * (random() % (bytes.size() / 2));
                 std::memcpy(bytes.data() + entry, &offset, sizeof offset);
                 SetNumber(bytes, entry + 8, 32 + random() % 4096);
                 SetNumber(bytes, entry + 12, 1 + random() % 100);
             }
             return h;
         }},
        {"200,000 empty JUNK chunks before the movi list",
         {},
         [](const LaidFile& f) {
             return Hostile{Inserted(f, {{FirstMovi(f), EmptyJunk(kJunkChunks)}})};
         }},
        {"200,000 empty JUNK chunks in the headers' list, before the streams' lists",
         {},
         [](const LaidFile& f) {
             return Hostile{
                 Inserted(f, {{f.streamHeader - kListHeadBytes, EmptyJunk(kJunkChunks)}})};
         }},
        {"200,000 empty JUNK chunks in the video stream's list",
         {},
         [](const LaidFile& f) {
             return Hostile{Inserted(f, {{f.streamHeader, EmptyJunk(kJunkChunks)}})};
         }},
        {"idx1 listing its last chunk 200,000 times more",
         {},
         [](const LaidFile& f) { return Hostile{LastEntryRepeated(f, true, false)}; }},
        {"ix00 listing its last chunk 200,000 times more",
         {.idx1 = false, .openDml = true},
         [](const LaidFile& f) { return Hostile{LastEntryRepeated(f, false, true)}; }},
        {"idx1 and ix00 each listing their last chunk 200,000 times more",
         {.openDml = true},
         [](const LaidFile& f) { return Hostile{LastEntryRepeated(f, true, true)}; }},
        {"a super index of 60,000 entries in order, most at odd places where no index stands",
         {.chunksPerPart = kPart, .openDml = true},
         [](const LaidFile& f) {
             Hostile h{SuperIndexOfOddPlaces(f)};
             h.searchBytes = h.file.bytes.size() + 2 * kAviMostMovedBytes;
             return h;
         }},
        {"the head of idx1 destroyed, and 4 MiB of random bytes in a JUNK chunk after it",
         {},
         [](const LaidFile& f) {
             Hostile h{f};
             std::mt19937 random(5);
             std::string& bytes = h.file.bytes;
             bytes +=
                 Head("JUNK", kJunkAfterIndexBytes) + RandomBytes(random, kJunkAfterIndexBytes);
             SetNumber(bytes, 4, static_cast<std::uint32_t>(bytes.size() - kHeadBytes));
             bytes.replace(f.idx1, kHeadBytes, std::string(kHeadBytes, '\x13'));
             // A search for the index near where it was stated reads the whole file. Else its
             // entries end where the JUNK chunk begins: what comes before that chunk is read once
             // more, and a few windows' worth again where the reader goes back to the index and
             // to the chunks.
             h.mostBytesRead = 2 * bytes.size() - kJunkAfterIndexBytes + 4 * AviFile::kWindowBytes;
             return h;
         }},
        {"500,000 heads whose sizes are near 4 GiB between two chunks, idx1 left as it was",
         {},
         [](const LaidFile& f) {
             return Hostile{
                 Inserted(f, {{f.video.at(kChunk).offset, HeadsNear4GiB(kHeadsNear4GiB)}})};
         },
         true},
        {"500,000 heads whose sizes are near 4 GiB between two chunks, without an index",
         {.idx1 = false},
         [](const LaidFile& f) {
             // The first of them may pass for a chunk cut short.
             const std::size_t at = f.video.at(kChunk).offset;
             const std::string heads = HeadsNear4GiB(kHeadsNear4GiB);
             Hostile h{Inserted(f, {{at, std::string(heads.size(), '\0')}})};
             h.splices = {{Splice::Kind::Overwritten, at, heads.size(), heads}};
             h.counted = false;
             return h;
         }},
        {"1,000,000 nested lists among the chunks, without an index",
         {.idx1 = false},
         [](const LaidFile& f) {
             return Hostile{Inserted(f, {{f.video.at(kChunk).offset, NestedLists(kNestedInMovi)}})};
         }},
        {"1,000,000 empty rec lists among the chunks, without an index",
         {.idx1 = false},
         [](const LaidFile& f) {
             return Hostile{
                 Inserted(f, {{f.video.at(kChunk).offset, EmptyRecLists(kEmptyRecLists)}})};
         }},
        {"10,000 empty video chunks among the chunks, idx1 left as it was",
         {},
         [](const LaidFile& f) {
             const std::string empty = Head(f.bytes.substr(f.video.at(0).offset, 4), 0);
             std::string chunks;
             for (std::size_t i = 0; i < kEmptyVideoChunks; ++i) chunks += empty;
             return Hostile{Inserted(f, {{f.video.at(kChunk).offset, chunks}})};
         }},
        {"4 MiB of heads every 12 bytes stating 2 to 3 MiB after the chunks, without an index",
         {.idx1 = false},
         [](const LaidFile& f) {
             const ChunkPlace& last = f.video.back();
             const std::size_t end = last.offset + kHeadBytes + last.size + last.size % 2;
             const std::string heads = HeadsEvery12Bytes(kEvery12Bytes);
             Hostile h{Inserted(f, {{end, std::string(heads.size(), '\0')}})};
             h.splices = {{Splice::Kind::Overwritten, end, heads.size(), heads}};
             h.counted = false;
             // Each such head far ahead costs a read apart from the window.
             h.mostSlots = f.video.size() + heads.size() / 2048;
             return h;
         }},
        {"200,000 empty JUNK chunks among the chunks, idx1 left as it was",
         {},
         [](const LaidFile& f) {
             std::vector<Insertion> floods;
             for (const ChunkPlace& chunk : f.video) {
                 floods.push_back({chunk.offset, EmptyJunk(kJunkChunks / f.video.size())});
             }
             return Hostile{Inserted(f, floods)};
         }},
    };
    cases.insert(cases.end(), others.begin(), others.end());

    TempFolder folder;
    const fs::path path = folder / "hostile.avi";
    for (const Coding& coding : AvailableCodings()) {
        // The structure is what is hostile here; plain bitmaps make files larger than the window
        // through which the file is read.
        if (coding.encoder != "mjpeg" && coding.encoder != "mpeg4" && !coding.encoder.empty()) {
            continue;
        }
        const std::vector<Packet> packets = Packets(coding, kFrames);
        for (const Case& c : cases) {
            if (c.needsSizesThatTell && coding.encoder.empty()) continue;
            SCOPED_TRACE(coding.name + ", " + c.name);
            const Hostile hostile = c.make(Lay(coding, packets, c.layout));
            const std::string bytes = Apply(hostile.file.bytes, hostile.splices);
            ASSERT_TRUE(WriteWholeFile(path, bytes));
            EXPECT_NO_THROW(ExpectRead(coding, hostile, path));
            EXPECT_NO_THROW(ExpectWalkedCheaply(hostile, path));
        }
    }
}

/// Zeros that stand at `at` of a file's bytes, written as a hole that takes no room on disk.
struct Hole {
    std::size_t at = 0;
    std::uint64_t bytes = 0;
};

/// The bytes with the holes, in the order of their places.
bool WriteWithHoles(const fs::path& path, const std::string& bytes,
                    const std::vector<Hole>& holes) {
    if (!WriteWholeFile(path, "")) return false;
    std::uint64_t size = 0;
    std::size_t written = 0;
    for (const Hole& hole : holes) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::app);
            out.write(bytes.data() + written, static_cast<std::streamsize>(hole.at - written));
            if (!out.flush()) return false;
        }
        size += hole.at - written + hole.bytes;
        written = hole.at;
        std::error_code error;
        fs::resize_file(path, size, error);
        if (error) return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data() + written, static_cast<std::streamsize>(bytes.size() - written));
    return static_cast<bool>(out.flush());
}

// A capture that stopped early leaves zeros where the next head should stand, up to the size that
// it had taken for the file, and the sizes that it had stated before; zeros may also stand where a
// part's head should. No chunk begins inside a run of zeros: the reader passes each once, in large
// blocks, and finds what follows, also beyond 4 GiB.
TEST(HostileFiles, PassRunsOfZerosOnce) {
    constexpr std::uint64_t kBeforePart = std::uint64_t{4} << 30;
    constexpr std::uint64_t kAtTheEnd = std::uint64_t{256} << 20;
    const std::vector<Coding> codings = AvailableCodings();
    const auto mjpeg = std::find_if(codings.begin(), codings.end(),
                                    [](const Coding& coding) { return coding.encoder == "mjpeg"; });
    ASSERT_NE(mjpeg, codings.end());
    LaidFile f =
        Lay(*mjpeg, Packets(*mjpeg, kFrames), {.chunksPerPart = kFrames / 2, .idx1 = false});
    // The first part's sizes as they were stated halfway.
    const std::size_t movi = FirstMovi(f);
    const std::size_t stated = f.video.at(kFrames / 4).offset;
    SetNumber(f.bytes, movi + 4, static_cast<std::uint32_t>(stated - movi - kHeadBytes));
    SetNumber(f.bytes, 4, static_cast<std::uint32_t>(stated - kHeadBytes));
    const std::vector<Hole> holes = {{f.parts.at(1), kBeforePart}, {f.bytes.size(), kAtTheEnd}};
    for (ChunkPlace& chunk : f.video) {
        if (chunk.offset > f.parts.at(1)) chunk.offset += kBeforePart;
    }

    TempFolder folder;
    const fs::path path = folder / "zeros.avi";
    ASSERT_TRUE(WriteWithHoles(path, f.bytes, holes));
    EXPECT_NO_THROW(ExpectRead(*mjpeg, Hostile{f}, path));
    const std::uint64_t size = fs::file_size(path);
    const Walked walked = Walk(path, size);
    EXPECT_EQ(walked.slots, f.video.size());
    EXPECT_LE(walked.bytesRead, size + size / 32) << "of " << size << " bytes";
    EXPECT_LE(walked.walkCalls, size / AviFile::kWindowBytes + kFewCalls)
        << "of " << size << " bytes";
}

/// How many bytes of the file stand on disk: a hole takes none.
std::uint64_t BytesOnDisk(const fs::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return fs::file_size(path);
    return std::min<std::uint64_t>(fs::file_size(path), std::uint64_t{512} * status.st_blocks);
}

// A capture that stopped early leaves the room that it had taken ahead as zeros after the movi
// list, with the sizes stated as far as it wrote; where the closing index was to stand, there may
// be zeros, or its head stating a size that covers the zeros, after its entries or none. The index
// is read as far as its entries go, the file opens with every frame, and reading it costs little
// more than the bytes that it holds on disk, however many GiB of zeros it holds besides.
TEST(HostileFiles, ReadAClosingIndexOnlyAsFarAsItsEntriesBeforeZeros) {
    constexpr std::uint64_t kZeros = std::uint64_t{5} << 30;
    // The most that a closing index's head can state, in whole entries.
    constexpr std::uint32_t kAllItCanState = 0xffffffff / kIdx1EntryBytes * kIdx1EntryBytes;
    struct Tail {
        std::string name;
        bool indexHead;
        bool entries;
    };
    const Tail tails[] = {
        {"zeros where the closing index should stand", false, false},
        {"a closing index of no entries whose size covers the zeros", true, false},
        {"a closing index whose size covers the zeros after its entries", true, true},
    };
    const std::vector<Coding> codings = AvailableCodings();
    const auto mjpeg = std::find_if(codings.begin(), codings.end(),
                                    [](const Coding& coding) { return coding.encoder == "mjpeg"; });
    ASSERT_NE(mjpeg, codings.end());
    const LaidFile laid = Lay(*mjpeg, Packets(*mjpeg, kFrames));
    const std::size_t entriesBytes = NumberAt(laid.bytes, laid.idx1 + 4);
    ASSERT_EQ(laid.idx1 + kHeadBytes + entriesBytes, laid.bytes.size());

    TempFolder folder;
    const fs::path path = folder / "stopped.avi";
    for (const Tail& tail : tails) {
        SCOPED_TRACE(tail.name);
        LaidFile f = laid;
        f.bytes.resize(laid.idx1);
        if (tail.indexHead) {
            f.bytes += Head("idx1", kAllItCanState);
            if (tail.entries) f.bytes += laid.bytes.substr(laid.idx1 + kHeadBytes, entriesBytes);
        } else {
            f.idx1 = kNowhere;
        }
        SetNumber(f.bytes, 4, static_cast<std::uint32_t>(f.bytes.size() - kHeadBytes));
        ASSERT_TRUE(WriteWithHoles(path, f.bytes, {{f.bytes.size(), kZeros}}));
        EXPECT_NO_THROW(ExpectRead(*mjpeg, Hostile{f}, path));

        AviFile file;
        ASSERT_TRUE(file.Open(path));
        const std::optional<AviVideoStream> stream = ReadAviVideoStream(file);
        ASSERT_TRUE(stream);
        EXPECT_EQ(ReadAviIndex(file, *stream).VideoChunks(), tail.entries ? f.video.size() : 0);

        const std::uint64_t size = fs::file_size(path);
        const Walked walked = Walk(path, size);
        EXPECT_EQ(walked.slots, f.video.size());
        // Besides: the search for an index near where it should stand, and a few windows of
        // zeros read before they are known to be a long run.
        EXPECT_LE(walked.bytesRead,
                  BytesOnDisk(path) + 2 * kAviMostMovedBytes + 8 * AviFile::kWindowBytes)
            << "of " << size << " bytes";
        EXPECT_LE(walked.readCalls, size / AviFile::kWindowBytes + kFewCalls)
            << "of " << size << " bytes";
    }
}

// An index of many entries, in one or two index chunks, costs tables of about its entries and no
// call to the system for each: a chunk that two indexes list is one place of one entry, and no
// table keeps much room beyond what it holds.
TEST(HostileFiles, ALargeIndexCostsTablesOfItsEntries) {
    constexpr int kCopies = 250;
    const std::vector<Coding> codings = AvailableCodings();
    const auto mjpeg = std::find_if(codings.begin(), codings.end(),
                                    [](const Coding& coding) { return coding.encoder == "mjpeg"; });
    ASSERT_NE(mjpeg, codings.end());
    const std::vector<Packet> packets = Packets(*mjpeg, kFrames);
    std::vector<Packet> many;
    for (int i = 0; i < kCopies; ++i) many.insert(many.end(), packets.begin(), packets.end());
    struct Shape {
        std::string name;
        Layout layout;
        std::size_t chunksPerFrame;
    };
    const Shape shapes[] = {
        {"idx1", {}, 1},
        {"ix00", {.idx1 = false, .openDml = true}, 1},
        {"idx1 and ix00 listing the same chunks", {.openDml = true}, 1},
        {"idx1, and ix00 and ix01, of video and sound", {.openDml = true, .audio = true}, 2},
    };
    TempFolder folder;
    const fs::path path = folder / "large.avi";
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const LaidFile f = Lay(*mjpeg, many, shape.layout);
        ASSERT_TRUE(WriteWholeFile(path, f.bytes));
        AviFile file;
        ASSERT_TRUE(file.Open(path));
        const std::optional<AviVideoStream> stream = ReadAviVideoStream(file);
        ASSERT_TRUE(stream);
        const std::uint64_t calls = file.ReadCalls();
        const std::uint64_t bytes = file.BytesRead();
        const AviIndex index = ReadAviIndex(file, *stream);
        const std::size_t chunks = shape.chunksPerFrame * f.video.size();
        EXPECT_EQ(index.VideoChunks(), f.video.size());
        EXPECT_EQ(index.Places().size(), chunks);
        EXPECT_EQ(index.Entries().size(), chunks);
        EXPECT_LE(index.Places().capacity(), chunks + chunks / 4);
        EXPECT_LE(index.Entries().capacity(), chunks + chunks / 4);
        // The indexes are read once; where no closing index stands, the search for it reads the
        // file once besides.
        const std::uint64_t read = IndexBytes(f) + f.bytes.size();
        EXPECT_LE(file.ReadCalls() - calls, read / AviFile::kWindowBytes + kFewCalls / 16);
        EXPECT_LE(file.BytesRead() - bytes, read + 4 * AviFile::kWindowBytes);
    }
}

}  // namespace
