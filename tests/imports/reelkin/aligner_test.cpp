#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "imports/reelkin/avi_aligner.h"
#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_index.h"

// Cases and shapes leave their last fields out, at their defaults; this compiler warns of that all
// the same.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The aligner fed with the places that indexes list and the chunks that a walk finds, as plain
// sequences, without a file or a decoder: each case names what gives every slot.
namespace {

using Kind = AviScannedChunk::Kind;
using R = AviSlotReason;

constexpr std::uint64_t kHeadBytes = 8;
constexpr std::uint64_t kFirstChunk = 1000;
const std::uint32_t kVideo = FourCc("00dc");
const std::uint32_t kAudio = FourCc("01wb");

/// The heads of chunks of these sizes laid one after another from the movi list's first chunk.
std::vector<std::uint64_t> Heads(const std::vector<std::uint32_t>& sizes) {
    std::vector<std::uint64_t> heads;
    std::uint64_t at = kFirstChunk;
    for (const std::uint32_t size : sizes) {
        heads.push_back(at);
        at += kHeadBytes + size + size % 2;
    }
    return heads;
}

AviScannedChunk Found(std::uint64_t head, std::uint32_t size, std::uint32_t code = kVideo,
                      bool afterBreak = false) {
    return {code == kVideo ? Kind::Video : Kind::Other,
            head,
            code,
            size,
            head + kHeadBytes + size,
            afterBreak};
}

struct Case {
    std::string name;
    std::vector<AviIndexEntry> entries;
    std::vector<AviIndexChunk> indexChunks;
    std::vector<AviScannedChunk> found;
    std::vector<R> reasons;
    /// Where the super index states that the video's part indexes begin.
    std::vector<std::uint64_t> partIndexes = {};
};

// More slots than any case has: an aligner that never ends still lets the test end.
constexpr std::size_t kMostSlots = 1000;

std::vector<R> Align(const Case& c) {
    AviVideoStream stream;
    stream.number = 0;
    stream.streamTypes = {FourCc("vids"), FourCc("auds")};
    stream.firstChunk = kFirstChunk;
    for (const std::uint64_t head : c.partIndexes) stream.partIndexes.push_back({head, kVideo, 0});
    const AviIndex index(c.entries, c.indexChunks, stream);
    std::size_t next = 0;
    AviAligner aligner(index, stream, [&]() -> std::optional<AviScannedChunk> {
        if (next >= c.found.size()) return std::nullopt;
        return c.found[next++];
    });
    std::vector<R> reasons;
    for (std::optional<VideoChunk> slot; (slot = aligner.Next()) && reasons.size() < kMostSlots;) {
        reasons.push_back(slot->reason);
    }
    return reasons;
}

/// The reasons as runs of slots, "0-49 matched, 50 lost, ...", so that a long case that fails
/// shows where.
std::string Runs(const std::vector<R>& reasons) {
    std::string runs;
    for (std::size_t first = 0, last = 0; first < reasons.size(); first = last + 1) {
        for (last = first; last + 1 < reasons.size() && reasons[last + 1] == reasons[first];) {
            ++last;
        }
        if (!runs.empty()) runs += ", ";
        runs += std::to_string(first);
        if (last > first) runs.append("-").append(std::to_string(last));
        runs.append(" ").append(AviSlotReasonName(reasons[first]));
    }
    return runs;
}

/// Entries that list chunks of these sizes where `Heads` lays them.
std::vector<AviIndexEntry> Listed(const std::vector<std::uint32_t>& sizes) {
    std::vector<AviIndexEntry> entries;
    const std::vector<std::uint64_t> heads = Heads(sizes);
    for (std::size_t i = 0; i < sizes.size(); ++i) entries.push_back({heads[i], kVideo, sizes[i]});
    return entries;
}

std::vector<AviScannedChunk> Walked(const std::vector<std::uint32_t>& sizes,
                                    std::int64_t shift = 0) {
    std::vector<AviScannedChunk> found;
    const std::vector<std::uint64_t> heads = Heads(sizes);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        found.push_back(Found(
            static_cast<std::uint64_t>(static_cast<std::int64_t>(heads[i]) + shift), sizes[i]));
    }
    return found;
}

const std::vector<std::uint32_t> kSizes = {410, 388, 502, 356, 444, 391, 470, 368, 425, 399};

/// Sizes of `count` coded pictures, all different, some odd.
std::vector<std::uint32_t> Pictures(std::size_t count) {
    std::vector<std::uint32_t> sizes;
    for (std::size_t i = 0; i < count; ++i) {
        sizes.push_back(static_cast<std::uint32_t>(kSizes[i % kSizes.size()] + 13 * i));
    }
    return sizes;
}

constexpr std::uint32_t kSoundBytes = 534;
const std::uint32_t kVideoIndex = FourCc("ix00");
const std::uint32_t kSoundIndex = FourCc("ix01");
const std::uint32_t kClosingIndex = FourCc("idx1");
// What a part index holds before its entries, and each entry; and each entry of `idx1`.
constexpr std::uint32_t kPartIndexHeaderBytes = 24;
constexpr std::uint32_t kPartIndexEntryBytes = 8;
constexpr std::uint32_t kIdx1EntryBytes = 16;
// Between one part's indexes and the next part's first chunk: the heads of its RIFF part and of
// its movi list.
constexpr std::uint64_t kPartHeadBytes = 24;

struct Shape {
    /// Frames in each RIFF part; 0 puts all into one.
    std::size_t perPart = 0;
    /// A closing index after the first part, of its chunks.
    bool idx1 = true;
    /// A part index of each stream at the end of each part, which the super index counts.
    bool openDml = false;
    /// A sound chunk after each video chunk.
    bool sound = false;
};

/// A file as a writer lays it out: the chunks as an intact walk finds them, and what the indexes
/// list. The damage of each case is then made to what the walk finds.
struct Laid {
    std::vector<AviIndexEntry> entries;
    std::vector<AviIndexChunk> indexChunks;
    std::vector<AviScannedChunk> found;
    std::vector<std::uint64_t> partIndexes;
    /// Where each frame's chunk stands in `found`.
    std::vector<std::size_t> frames;

    AviScannedChunk& Frame(std::size_t frame) { return found[frames[frame]]; }

    /// The chunks from `found[from]` on, and the index chunks found among them, stand `bytes`
    /// farther on; `broken` where the walk could not go on to them.
    void Move(std::size_t from, std::int64_t bytes, bool broken = true) {
        for (AviIndexChunk& chunk : indexChunks) {
            if (chunk.found >= found[from].head) chunk.found += bytes;
        }
        for (std::size_t i = from; i < found.size(); ++i) {
            found[i].head += bytes;
            found[i].dataEnd += bytes;
        }
        found[from].afterBreak = broken;
    }

    /// The chunk at `found[at]`, cut short where the next one begins.
    void Cut(std::size_t at) {
        found[at].dataEnd = std::min(found[at].dataEnd, found[at + 1].head);
    }

    Case As(std::string name, std::vector<R> reasons) const {
        return {std::move(name), entries, indexChunks, found, std::move(reasons), partIndexes};
    }
};

Laid Lay(const std::vector<std::uint32_t>& sizes, const Shape& shape) {
    Laid f;
    std::uint64_t at = kFirstChunk;
    const auto put = [&](std::uint32_t code, std::uint32_t size) -> AviIndexEntry {
        f.found.push_back(Found(at, size, code));
        at += kHeadBytes + size + size % 2;
        return {f.found.back().head, code, size};
    };
    const auto index = [&](std::uint32_t code, std::uint32_t headerBytes, std::uint32_t entryBytes,
                           const std::vector<AviIndexEntry>& listed,
                           std::optional<std::uint64_t> framesBefore) {
        const auto size = static_cast<std::uint32_t>(headerBytes + entryBytes * listed.size());
        f.indexChunks.push_back({at, at, framesBefore});
        f.found.push_back({Kind::Index, at, code, size, at + kHeadBytes + size, false});
        f.entries.insert(f.entries.end(), listed.begin(), listed.end());
        at += kHeadBytes + size;
    };
    const std::size_t perPart = shape.perPart > 0 ? shape.perPart : sizes.size();
    for (std::size_t first = 0; first < sizes.size(); first += perPart) {
        if (first > 0) at += kPartHeadBytes;
        std::vector<AviIndexEntry> video;
        std::vector<AviIndexEntry> sound;
        std::vector<AviIndexEntry> both;
        for (std::size_t i = first; i < std::min(sizes.size(), first + perPart); ++i) {
            f.frames.push_back(f.found.size());
            video.push_back(put(kVideo, sizes[i]));
            both.push_back(video.back());
            if (!shape.sound) continue;
            sound.push_back(put(kAudio, kSoundBytes));
            both.push_back(sound.back());
        }
        if (shape.openDml) {
            f.partIndexes.push_back(at);
            index(kVideoIndex, kPartIndexHeaderBytes, kPartIndexEntryBytes, video, first);
            if (shape.sound) {
                index(kSoundIndex, kPartIndexHeaderBytes, kPartIndexEntryBytes, sound,
                      std::nullopt);
            }
        }
        if (first == 0 && shape.idx1) {
            index(kClosingIndex, 0, kIdx1EntryBytes, both, std::nullopt);
        }
    }
    return f;
}

TEST(Aligner, EachSlotComesWithTheReasonThatDecidedIt) {
    const std::vector<std::uint64_t> heads = Heads(kSizes);
    const std::vector<R> matched(kSizes.size(), R::Matched);
    std::vector<Case> cases;

    cases.push_back({"intact", Listed(kSizes), {}, Walked(kSizes), matched});
    {
        // Bytes before the first chunk move them all.
        cases.push_back({"all moved by 4 KiB added before the chunks",
                         Listed(kSizes),
                         {},
                         Walked(kSizes, 4096),
                         matched});
    }
    {
        Case c{"a whole chunk lost without a trace", Listed(kSizes), {}, {}, matched};
        const std::int64_t lost = static_cast<std::int64_t>(heads[4] - heads[3]);
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            if (i == 3) continue;
            c.found.push_back(Found(static_cast<std::uint64_t>(static_cast<std::int64_t>(heads[i]) -
                                                               (i > 3 ? lost : 0)),
                                    kSizes[i]));
        }
        c.reasons[3] = R::Lost;
        cases.push_back(c);
    }
    {
        // 100 bytes lost inside chunk 4: it is cut short where chunk 5 begins, and the walk broke.
        Case c{"bytes lost inside a chunk", Listed(kSizes), {}, Walked(kSizes), matched};
        for (std::size_t i = 5; i < kSizes.size(); ++i) c.found[i].head -= 100;
        for (std::size_t i = 5; i < kSizes.size(); ++i) c.found[i].dataEnd -= 100;
        c.found[4].dataEnd = c.found[5].head;
        c.found[5].afterBreak = true;
        cases.push_back(c);
    }
    {
        // Chunks 3 and 4 written again after themselves: the copies get no slot.
        Case c{"a stretch written twice", Listed(kSizes), {}, {}, matched};
        const std::int64_t copied = static_cast<std::int64_t>(heads[5] - heads[3]);
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            c.found.push_back(Found(static_cast<std::uint64_t>(static_cast<std::int64_t>(heads[i]) +
                                                               (i >= 5 ? copied : 0)),
                                    kSizes[i], kVideo, i == 5));
            if (i == 4) {
                c.found.push_back(Found(heads[3] + copied, kSizes[3], kVideo, true));
                c.found.push_back(Found(heads[4] + copied, kSizes[4]));
            }
        }
        cases.push_back(c);
    }
    {
        // Another file's chunks written over chunks 4 to 6, at other places and of other sizes.
        Case c{"foreign chunks over three", Listed(kSizes), {}, {}, matched};
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            if (i == 4) {
                c.found.push_back(Found(heads[4] + 30, 700, kVideo, true));
                c.found.push_back(Found(heads[4] + 738, 500));
            } else if (i < 4 || i > 6) {
                c.found.push_back(Found(heads[i], kSizes[i], kVideo, i == 7));
            }
        }
        c.reasons[4] = c.reasons[5] = c.reasons[6] = R::Lost;
        cases.push_back(c);
    }
    {
        Case c{"a chunk that the index leaves out", Listed(kSizes), {}, {}, matched};
        std::vector<std::uint32_t> sizes = kSizes;
        sizes.insert(sizes.begin() + 3, 200);
        c.found = Walked(sizes);
        c.entries = Listed(sizes);
        c.entries.erase(c.entries.begin() + 3);
        c.reasons.insert(c.reasons.begin() + 3, R::Unindexed);
        cases.push_back(c);
    }
    {
        Case c{"an entry whose size is damaged", Listed(kSizes), {}, Walked(kSizes), matched};
        c.entries[6].size = 0;
        c.reasons[6] = R::Repaired;
        cases.push_back(c);
    }
    {
        // Each chunk listed twice, the first of chunk 6's two entries with a size of 0: a place
        // counts once, and its other entry still tells its chunk.
        Case c{"entries listed twice, one of them of size 0",
               Listed(kSizes),
               {},
               Walked(kSizes),
               matched};
        const std::vector<AviIndexEntry> listed = c.entries;
        c.entries.insert(c.entries.end(), listed.begin(), listed.end());
        c.entries[6].size = 0;
        cases.push_back(c);
    }
    {
        Case c{"an entry whose place is damaged", Listed(kSizes), {}, Walked(kSizes), matched};
        c.entries[6].head += 40;
        c.reasons[6] = R::Repaired;
        cases.push_back(c);
    }
    {
        // Its data are still the picture, and its place still tells it.
        Case c{"a video chunk's code damaged to another stream's",
               Listed(kSizes),
               {},
               Walked(kSizes),
               matched};
        c.found[6] = Found(heads[6], kSizes[6], kAudio);
        c.reasons[6] = R::Repaired;
        cases.push_back(c);
    }
    {
        Case c{"an audio chunk's code damaged to the video's", {}, {}, {}, {}};
        // Video and audio chunks in turn.
        std::vector<std::uint32_t> sizes;
        for (const std::uint32_t size : kSizes) {
            sizes.push_back(size);
            sizes.push_back(200);
        }
        const std::vector<std::uint64_t> both = Heads(sizes);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const std::uint32_t code = i % 2 ? kAudio : kVideo;
            c.entries.push_back({both[i], code, sizes[i]});
            c.found.push_back(Found(both[i], sizes[i], i == 7 ? kVideo : code));
        }
        c.reasons = matched;
        cases.push_back(c);
    }
    {
        Case c{"no index", {}, {}, Walked(kSizes), std::vector<R>(kSizes.size(), R::NoIndex)};
        c.found.insert(c.found.begin() + 4, {Kind::Lost, heads[4] - 300, 0, 0, heads[4] - 300});
        c.reasons.insert(c.reasons.begin() + 4, R::JudgedLost);
        cases.push_back(c);
    }
    {
        // The closing index lists the first four; the others, where no index covers them, are
        // still read, one of them after a destroyed stretch.
        Case c{"an index that lists the first chunks alone",
               Listed(kSizes),
               {},
               Walked(kSizes),
               matched};
        c.entries.resize(4);
        const std::uint64_t end = heads.back() + kHeadBytes + kSizes.back() + kSizes.back() % 2;
        c.indexChunks.push_back({end, end, std::nullopt});
        c.found.push_back({Kind::Index, end, FourCc("idx1"), 64, end + kHeadBytes + 64, false});
        c.found.insert(c.found.begin() + 7, {Kind::Lost, heads[7] - 300, 0, 0, heads[7] - 300});
        c.found[8].afterBreak = true;
        for (std::size_t i = 4; i < kSizes.size(); ++i) c.reasons[i] = R::NoIndex;
        c.reasons.insert(c.reasons.begin() + 7, R::JudgedLost);
        cases.push_back(c);
    }
    {
        // Three parts; the second's index is destroyed and one of its chunks lost without a trace.
        // The super index's count gives that chunk back at the part's end, as far as the bytes
        // that no chunk holds can have held one: a count of a million gives no more.
        for (const std::uint64_t stated : {std::uint64_t{8}, std::uint64_t{1'000'008}}) {
            Case c{"a part's index destroyed, the super index stating " + std::to_string(stated),
                   {},
                   {},
                   {},
                   {}};
            const std::uint64_t firstIndex = heads[3] - 1;
            const std::uint64_t lastIndex = heads.back() + 1000;
            for (std::size_t i = 0; i < kSizes.size(); ++i) {
                if (i < 3 || i >= 8) c.entries.push_back({heads[i], kVideo, kSizes[i]});
                if (i == 3) {
                    c.found.push_back({Kind::Index, firstIndex, FourCc("ix00"), 0,
                                       firstIndex + kHeadBytes, false});
                }
                if (i != 5) c.found.push_back(Found(heads[i], kSizes[i], kVideo, i == 6));
            }
            c.found.push_back(
                {Kind::Index, lastIndex, FourCc("ix00"), 0, lastIndex + kHeadBytes, false});
            c.indexChunks = {{firstIndex, firstIndex, 0}, {lastIndex, lastIndex, stated}};
            c.reasons = {R::Matched, R::Matched, R::Matched, R::NoIndex, R::NoIndex,
                         R::NoIndex, R::NoIndex, R::Counted, R::Matched, R::Matched};
            cases.push_back(c);
        }
    }
    {
        // The first part's index has lost its head, so that only the super index's count tells
        // its frames; 4 KiB lost inside its frame 4 cut that chunk short and move all after it,
        // the later parts' indexes too. Those parts' frames keep their places, and the count
        // holds.
        Laid f = Lay(std::vector<std::uint32_t>(30, 10'176),
                     {.perPart = 10, .idx1 = false, .openDml = true});
        f.Move(f.frames[5], -4096);
        f.Cut(f.frames[4]);
        f.Frame(10).afterBreak = true;
        f.found.erase(f.found.begin() + static_cast<std::ptrdiff_t>(f.frames[10] - 1));
        f.indexChunks.erase(f.indexChunks.begin());
        f.entries.erase(f.entries.begin(), f.entries.begin() + 10);
        std::vector<R> reasons(30, R::Matched);
        std::fill(reasons.begin(), reasons.begin() + 10, R::NoIndex);
        cases.push_back(
            f.As("a part's index whose head is destroyed, 4 KiB lost in its frame 4, "
                 "and no idx1",
                 reasons));
    }
    {
        // The movi list's size puts the closing index 5000 bytes past where it stands; 7 bytes
        // lost inside frame 74 cut that chunk short, and the chunks after it stand 7 bytes early.
        Laid f = Lay(Pictures(100), {});
        f.indexChunks[0].stated += 5000;
        f.Move(f.frames[75], -7);
        f.Cut(f.frames[74]);
        cases.push_back(f.As("a movi list's size too large, and 7 bytes lost inside frame 74",
                             std::vector<R>(100, R::Matched)));
    }
    {
        // 5 bytes lost inside frame 8's head leave its size destroyed: its chunk, on its place,
        // runs up to the next head, and the chunks after it stand 5 bytes early.
        Laid f = Lay(Pictures(20), {});
        f.found[f.frames[8]].size = 1'404'436'736;
        f.found[f.frames[8]].dataEnd = f.found[f.frames[8] + 1].head;
        f.Move(f.frames[9], -5);
        f.Cut(f.frames[8]);
        std::vector<R> reasons(20, R::Matched);
        reasons[8] = R::Repaired;
        cases.push_back(f.As("a frame's size destroyed by 5 bytes lost inside its head", reasons));
    }
    {
        // Parts of 50 frames with sound. 78,451 zeros added inside frame 6 leave its chunk whole
        // but move all after it, the parts' indexes too; then 2,443 bytes from inside frame 89
        // on, to inside frame 90, stand twice. The walk tells the copy: it gives frame 90's
        // chunk where the copy ends it whole, and nothing of the copy's other heads.
        Laid intact = Lay(Pictures(120), {.perPart = 50, .openDml = true, .sound = true});
        intact.Move(intact.frames[6] + 1, 78'451);
        Laid f = intact;
        f.Move(f.frames[90], 2443);
        cases.push_back(
            f.As("78,451 zeros added inside frame 6 and 2,443 bytes written twice "
                 "inside frame 89, among sound in parts",
                 std::vector<R>(120, R::Matched)));
        // Where the walk does not tell the copy, it gives the copy's heads a second time: after
        // frame 90's chunk, whose end the copy overwrote, the sound chunk before it and frame 90's
        // again.
        f = intact;
        const std::size_t sound = f.frames[89] + 1;
        f.found.insert(f.found.begin() + static_cast<std::ptrdiff_t>(sound + 2),
                       {f.found[sound], f.found[sound + 1]});
        f.Move(sound + 2, 2443);
        cases.push_back(
            f.As("78,451 zeros added inside frame 6 and 2,443 bytes written twice "
                 "inside frame 89, among sound in parts, the copy given",
                 std::vector<R>(120, R::Matched)));
    }
    {
        // Damages of 3 to 20 bytes spread over one part: bytes lost inside frame 12 cut it short;
        // zeros added inside frame 27 and a stretch inside frame 55 written twice leave those
        // chunks whole; frame 41's head is zeroed, which the walk judges a destroyed chunk; zeros
        // stand before frame 83's head; and the 16 bytes from 6 before frame 90's head on stand
        // twice, so that its chunk is cut short where the copy of its head begins.
        Laid f = Lay(Pictures(100), {});
        f.Move(f.frames[13], -3);
        f.Cut(f.frames[12]);
        f.Move(f.frames[28], 20);
        AviScannedChunk& zeroed = f.Frame(41);
        zeroed = {Kind::Lost, zeroed.head, 0, 0, zeroed.head, true};
        f.Frame(42).afterBreak = true;
        f.Move(f.frames[56], 11);
        f.Move(f.frames[83], 8);
        const std::size_t copied = f.frames[90];
        f.found.insert(f.found.begin() + static_cast<std::ptrdiff_t>(copied + 1), f.found[copied]);
        f.Move(copied + 1, 16);
        f.Cut(copied);
        std::vector<R> reasons(100, R::Matched);
        reasons[41] = R::Lost;
        cases.push_back(f.As("damages of a few bytes spread over one part", reasons));
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Runs(Align(c)), Runs(c.reasons));
    }
}

}  // namespace
