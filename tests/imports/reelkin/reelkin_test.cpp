/*
 * Checks the reader against AVI files that are written to a temporary folder, some of them damaged
 * on purpose. Each picture shows a number, so the list of numbers read tells which frames were
 * lost, repeated or moved. Damage is done to the file's bytes: helpers find a chunk, change it
 * and, where bytes are taken out, adjust the sizes and index offsets that count them. The reader
 * must be opened with `StratCapture` before it gives frames, and ends with a null one. Expected
 * results allow for pictures made from others: a bad chunk may spoil its neighbours' pictures, but
 * not the number of slots.
 */
#include "imports/reelkin/reelkin.h"

#include <sys/stat.h>

#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "base/files.h"
#include "reading.h"
#include "support/temp_folder.h"
#include "test_videos.h"

namespace fs = std::filesystem;
using namespace test_videos;

namespace {

constexpr int kFrames = 32;

/// How many video chunks a file has. An encoder may have kept its last B-frames.
int Chunks(const std::string& file) {
    return static_cast<int>(VideoChunks(file).size());
}

int ThreadCount() {
    // Linux lists one entry per thread of the process here. If the folder cannot be read, the
    // iterator is already at its end and the count is 0.
    std::error_code error;
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/task", error), {}));
}

/// The packets of the first video stream that ffprobe counts.
int FfprobePackets(const fs::path& path) {
    const std::string command =
        "ffprobe -v quiet -select_streams v:0 -count_packets "
        "-show_entries stream=nb_read_packets -of csv=p=0 '" +
        path.string() + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    // Stays -1 when ffprobe cannot be run or prints no number, which no count of chunks equals, so
    // the comparison fails instead of passing by chance.
    int count = -1;
    if (pipe && std::fscanf(pipe, "%d", &count) != 1) count = -1;
    if (pipe) pclose(pipe);
    return count;
}

// `Garbled` and `Overwritten` change data in place, `LeftOut` takes the data out and shortens the
// file, and `Oversized` changes nothing but the size in the chunk's head.
enum class Damage { Garbled, Overwritten, LeftOut, Oversized };

const char* Name(Damage damage) {
    switch (damage) {
        case Damage::Garbled: return "garbled";
        case Damage::Overwritten: return "overwritten";
        case Damage::LeftOut: return "left out";
        case Damage::Oversized: return "oversized";
    }
    return "";
}

/// Empties the chunk and its entry in the index, as a recorder writes a frame that it drops.
void LeaveOut(std::string& file, const ChunkPlace& chunk) {
    // Chunks are padded to an even length, and the padding goes too: a chunk of 101 bytes takes
    // 102 out of the file.
    const auto removed = static_cast<std::uint32_t>(chunk.size + chunk.size % 2);
    file.erase(chunk.offset + 8, removed);
    // The 8-byte head stays with a size of 0, so the chunk still counts as a slot.
    SetNumber(file, chunk.offset + 4, 0);
    const std::size_t movi = file.find("movi");
    // Two sizes enclose the chunk: the RIFF size at byte 4 and the movi list's, just before its
    // type. Both lie ahead of the removed bytes, so their places have not moved.
    for (const std::size_t size : {std::size_t{4}, movi - 4}) {
        SetNumber(file, size, NumberAt(file, size) - removed);
    }
    // Searched for after the erasure, so this is where the index now stands.
    const std::size_t index = file.rfind("idx1");
    if (index == std::string::npos) return;
    // Index offsets count from the movi list or from the file's start.
    const std::size_t entries = index + 8;
    const std::size_t end = entries + NumberAt(file, index + 4);
    // The first entry tells which way offsets count. With "movi" at 2000 and the first chunk right
    // after it, the entry holds 4 if counted from the list and 2004 if counted from the file's
    // start.
    const std::size_t base = NumberAt(file, entries + 8) > movi ? 0 : movi;
    for (std::size_t entry = entries; entry + 16 <= end; entry += 16) {
        const std::uint32_t offset = NumberAt(file, entry + 8);
        // The emptied chunk keeps its offset, as its head has not moved, and gets a size of 0;
        // entries behind it move back by the bytes removed. Both tests use the offset as it was
        // read, before any change to the entry.
        if (base + offset == chunk.offset) SetNumber(file, entry + 12, 0);
        if (base + offset > chunk.offset) SetNumber(file, entry + 8, offset - removed);
    }
}

/// The file with video chunk `number` damaged.
std::string Damaged(std::string file, int number, Damage damage) {
    const ChunkPlace chunk = VideoChunks(file).at(number);
    const std::size_t data = chunk.offset + 8;
    switch (damage) {
        case Damage::Garbled: {
            // Seeded with the chunk's number, so each run does the same damage. The middle third
            // alone changes: of 300 bytes, 100 to 199.
            std::mt19937 random(number);
            for (std::size_t i = chunk.size / 3; i < chunk.size * 2 / 3; ++i) {
                file[data + i] = static_cast<char>(random());
            }
            break;
        }
        case Damage::Overwritten: file.replace(data, chunk.size, chunk.size, 'U'); break;
        case Damage::LeftOut: LeaveOut(file, chunk); break;
        case Damage::Oversized:  // The head claims the next chunks too.
            // The index, if there is one, keeps the true size and so contradicts the head. In a
            // file of 100,000 bytes a chunk of 3,000 claims 7,000; in one of 10,000 the claim
            // stops at 5,000.
            SetNumber(file, chunk.offset + 4,
                      static_cast<std::uint32_t>(std::min(file.size() / 2, chunk.size + 4000)));
            break;
    }
    return file;
}

// Gives each test a folder of its own. Writing under a name already used replaces that file, so
// loops reuse one name and must be done with a reader before the next turn.
class Reelkin : public testing::Test {
protected:
    fs::path Write(const fs::path& name, const std::string& bytes) {
        EXPECT_TRUE(WriteWholeFile(m_folder / name, bytes));
        return m_folder / name;
    }

    /// The file of `coding` with pictures 0 to `count` - 1, in a folder with a Chinese name.
    std::string Bytes(const Coding& coding, int count = kFrames) {
        const fs::path path = m_folder / ("小鼠 100%d " + coding.name + ".avi");
        // A coding without an encoder is built in memory, and `path` goes unused. 30000 / 1001 is
        // 29.97 frames a second, which the reader rounds to the 30 that the tests expect.
        if (coding.encoder.empty()) return Uncompressed(count, 30000, 1001);
        Encode(coding, count, path);
        return *ReadWholeFile(path);
    }

    TempFolder m_folder;
};

TEST_F(Reelkin, ReadsEveryFrameInOrderAndStartsAgain) {
    for (const Coding& coding : AvailableCodings()) {
        const std::string bytes = Bytes(coding);
        // A file that never had an index comes out the same both times and is simply read twice.
        for (const std::string& file : {bytes, WithoutIndex(bytes)}) {
            SCOPED_TRACE(coding.name + (file == bytes ? "" : " without an index"));
            const fs::path path = Write("小鼠 视频.avi", file);
            CReelkin reader(path);
            ASSERT_TRUE(reader.StratCapture());
            ASSERT_EQ(reader.GetVideoWidth(), kWidth);
            ASSERT_EQ(reader.GetVideoHeight(), kHeight);
            EXPECT_EQ(reader.GetFrameRate(), 30);
            const std::vector<int> all = Ascending(Chunks(file));
            // `Chunks` relies on this suite's own parsing; ffprobe's count checks it
            // independently, so that a mistake there cannot set a wrong expectation.
            EXPECT_EQ(static_cast<int>(all.size()), FfprobePackets(path));
            EXPECT_EQ(Shown(reader), all);
            EXPECT_EQ(reader.GrabFrame(), nullptr);
            EXPECT_TRUE(reader.reStartCapture());
            EXPECT_EQ(Shown(reader), all);
        }
    }
}

TEST_F(Reelkin, DecodesOnTheCallingThread) {
    // Taken before any reader exists, as the number to which each one is held.
    const int threads = ThreadCount();
    for (const Coding& coding : AvailableCodings()) {
        CReelkin reader(Write("threads.avi", Bytes(coding)));
        ASSERT_TRUE(reader.StratCapture());
        // Decoding a frame first gives a decoder that uses worker threads the occasion to start
        // them before they are counted.
        ASSERT_NE(reader.GrabFrame(), nullptr);
        EXPECT_EQ(ThreadCount(), threads) << coding.name;
        // One frame is already grabbed, so a file of 32 chunks has 31 left.
        EXPECT_EQ(Shown(reader).size(), Chunks(Bytes(coding)) - 1);
    }
}

TEST_F(Reelkin, TruncatedFileEndsAtItsLastWholeFrame) {
    constexpr int kWholeFrames = 20;
    for (const Coding& coding : AvailableCodings()) {
        SCOPED_TRACE(coding.name);
        const std::string bytes = Bytes(coding);
        const ChunkPlace cut = VideoChunks(bytes).at(kWholeFrames);
        // Chunk 20 keeps its head and half its data, which leaves chunks 0 to 19 whole and cuts
        // off the closing index with the rest.
        const fs::path path = Write("cut.avi", bytes.substr(0, cut.offset + 8 + cut.size / 2));
        CReelkin reader(path);
        ASSERT_TRUE(reader.StratCapture());
        std::vector<int> shown = Shown(reader);
        ASSERT_EQ(shown.size(), kWholeFrames);
        // The pictures that wait for a later one are lost with it.
        const int sure = coding.reordered ? 2 * kKeyframeDistance : kWholeFrames;
        // Without B-frames `sure` is the whole length and this drops nothing.
        shown.resize(sure);
        EXPECT_EQ(shown, Ascending(sure));
        EXPECT_TRUE(reader.reStartCapture());
        EXPECT_EQ(Shown(reader).size(), kWholeFrames);
    }
}

// Each frame that the damage leaves intact shows its own picture in its own slot. A damaged
// picture spoils those that are made from it, up to the next keyframe; with B-frames also those
// of the group before.
TEST_F(Reelkin, DamagedAndLeftOutFramesKeepTheirSlots) {
    for (const Coding& coding : AvailableCodings()) {
        const std::string bytes = Bytes(coding);
        const int chunks = Chunks(bytes);
        for (const bool indexed : {true, false}) {
            const std::string whole = indexed ? bytes : WithoutIndex(bytes);
            if (!indexed && whole == bytes) continue;  // Already without one.
            for (const Damage damage :
                 {Damage::Garbled, Damage::Overwritten, Damage::LeftOut, Damage::Oversized}) {
                // The first frame has none before it to repeat and the last has none after it; the
                // others lie between, near both ends and in the middle.
                for (const int bad : {0, 1, 12, chunks - 6, chunks - 1}) {
                    SCOPED_TRACE(coding.name + (indexed ? "" : " without an index") + ", frame " +
                                 std::to_string(bad) + " " + Name(damage));
                    const std::vector<int> shown =
                        ShownIn(Write("bad.avi", Damaged(whole, bad, damage)));
                    ASSERT_EQ(shown.size(), chunks);

                    const int group = bad / kKeyframeDistance;
                    for (int slot = 0; slot < chunks; ++slot) {
                        const int slotGroup = slot / kKeyframeDistance;
                        // Were the keyframe distance 8, bad frame 12 would be in group 1. It would
                        // spoil slot 12 alone if each picture stands by itself, 12 to 15 if
                        // pictures build on earlier ones, and groups 0 to 2, slots 0 to 23, with
                        // B-frames.
                        const bool spoiled = coding.intraOnly   ? slot == bad
                                             : coding.reordered ? std::abs(slotGroup - group) <= 1
                                                                : slot >= bad && slotGroup == group;
                        if (!spoiled) {
                            EXPECT_EQ(shown[slot], slot) << "slot " << slot;
                        }
                    }
                    if (damage == Damage::LeftOut && !coding.reordered) {
                        // An empty chunk brings no picture, so its slot repeats the one before:
                        // slot 12 shows 11. Slot 0 has nothing to repeat and is black.
                        EXPECT_EQ(shown[bad], bad == 0 ? kBlack : bad - 1);
                    }
                }
            }
        }
    }
}

// Random bytes anywhere among the chunks, their heads included: every chunk keeps its slot, with
// the index or without.
TEST_F(Reelkin, RandomPatchesAmongTheChunksLeaveOtherChunksInTheirSlots) {
    constexpr int kLongFrames = 12 * kKeyframeDistance;
    const std::string bytes = Bytes(AvailableCodings().front(), kLongFrames);
    const std::vector<ChunkPlace> chunks = VideoChunks(bytes);
    const std::size_t movi = bytes.find("movi");
    const std::size_t index = bytes.rfind("idx1");
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::string patched = bytes;
        // Whole groups are excused, not single slots, since a damaged picture spoils those made
        // from it. The group before is not excused, so this check suits a coding without B-frames.
        std::vector<bool> spoiledGroup(kLongFrames / kKeyframeDistance);
        for (int patch = 0; patch < 8; ++patch) {
            const std::size_t length = 1 + random() % 48;
            // A patch may start on the list's type itself but ends before "idx1", so the index
            // stays intact and still lists the chunks as they were.
            const std::size_t at = movi + random() % (index - movi - length);
            for (std::size_t i = at; i < at + length; ++i) patched[i] = static_cast<char>(random());
            for (std::size_t chunk = 0; chunk < chunks.size(); ++chunk) {
                // Both stretches exclude their end. A chunk at 1000 with 100 bytes of data ends at
                // 1108: a patch starting at 1108 misses it, as does one of 10 bytes at 990.
                if (at < chunks[chunk].offset + 8 + chunks[chunk].size &&
                    at + length > chunks[chunk].offset) {
                    spoiledGroup[chunk / kKeyframeDistance] = true;
                }
            }
        }
        for (const std::string& file : {patched, WithoutIndex(patched)}) {
            SCOPED_TRACE(file == patched ? "with its index" : "without an index");
            const std::vector<int> shown = ShownIn(Write("patched.avi", file));
            ASSERT_EQ(shown.size(), kLongFrames);
            for (int slot = 0; slot < kLongFrames; ++slot) {
                if (!spoiledGroup[slot / kKeyframeDistance]) {
                    // Pictures count round at `kMaxNumber`, and this file may be long enough to
                    // reach it.
                    EXPECT_EQ(shown[slot], slot % kMaxNumber) << "slot " << slot;
                }
            }
        }
    }
}

// An index that cannot be right is passed over, and the movi list is read instead.
TEST_F(Reelkin, ADamagedIndexIsNotFollowed) {
    const std::string bytes = Bytes(AvailableCodings().front());
    const std::size_t entries = bytes.rfind("idx1") + 8;
    for (const std::size_t entry : {std::size_t{0}, std::size_t{12}, std::size_t{kFrames - 1}}) {
        for (const std::size_t field : {0, 8}) {  // The chunk's code, and its place.
            std::string damaged = bytes;
            // Two bytes replace two, so nothing else moves. Numbers are little-endian, so in the
            // offset these are the low 16 bits.
            damaged.replace(entries + 16 * entry + field, 2, "\xff\xff");
            EXPECT_EQ(ShownIn(Write("index.avi", damaged)), Ascending(kFrames))
                << "entry " << entry << ", field " << field;
        }
    }
}

TEST_F(Reelkin, RateComesFromTheStreamElseFromTheFramePeriod) {
    // 1240 / 100 is 12.4 and gives 12, although the period of 40000 microseconds would mean 25.
    // With no rate stated, 1,000,000 / 66667 gives 15. The last two are the edges still accepted:
    // 1000.4 rounds down to 1000, and 0.5 rounds up to 1.
    for (const auto& [bytes, rate] : {std::pair{Uncompressed(kFrames, 1240, 100, 40000), 12},
                                      std::pair{Uncompressed(kFrames, 0, 0, 66667), 15},
                                      std::pair{Uncompressed(kFrames, 10004, 10), 1000},
                                      std::pair{Uncompressed(kFrames, 1, 2), 1}}) {
        CReelkin reader(Write("rate.avi", bytes));
        EXPECT_TRUE(reader.StratCapture());
        EXPECT_EQ(reader.GetFrameRate(), rate);
    }
}

TEST_F(Reelkin, RefusesAllButLocalAviVideos) {
    const std::string good = Uncompressed(kFrames, 25, 1);
    const std::string real = Write("real.avi", good).string();
    std::string sound = good;
    sound.replace(sound.find("vids"), 4, "auds");
    // Opening a pipe for reading normally waits for a writer, and none comes: a reader that did so
    // would hang the test.
    ASSERT_EQ(mkfifo((m_folder / "pipe.avi").c_str(), 0600), 0);

    // The rates fall just outside the accepted range once rounded: 0.49 becomes 0 and 1000.5
    // becomes 1001. The playlists and prefixed names lead to `real.avi`, a good video, so a reader
    // that followed them would open it and fail here.
    for (const fs::path& path : std::vector<fs::path>{
             "", m_folder / "missing.avi", m_folder.Path(), m_folder / "pipe.avi",
             Write("empty.avi", ""), Write("text.avi", "not a video at all"),
             Write("sound.avi", sound), Write("cut.avi", good.substr(0, 110)),
             Write("no-rate.avi", Uncompressed(kFrames, 0, 0)),
             Write("slow.avi", Uncompressed(kFrames, 1, 3)),
             Write("slower than one.avi", Uncompressed(kFrames, 49, 100)),
             Write("faster than 1000.avi", Uncompressed(kFrames, 10005, 10)),
             Write("fast.avi", Uncompressed(kFrames, 4'000'000'000, 1)),
             Write("list.avi", "ffconcat version 1.0\nfile real.avi\n"),
             Write("stream.avi", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile:" + real +
                                     "\n#EXT-X-ENDLIST\n"),
             "file:" + real, "concat:" + real}) {
        CReelkin reader(path);
        EXPECT_FALSE(reader.StratCapture()) << path;
        // A reader that failed to open must still answer a grab, with null.
        EXPECT_EQ(reader.GrabFrame(), nullptr) << path;
    }
}

TEST_F(Reelkin, NameThatLooksLikeAnAddressIsALocalFile) {
    Write("concat:other.avi", Uncompressed(kFrames, 25, 1));
    const fs::path previous = fs::current_path();
    // The name must stay relative to begin with "concat:"; a full path would begin with the
    // folder.
    fs::current_path(m_folder.Path());
    CReelkin reader("concat:other.avi");
    // Not an ASSERT, which would return at once and leave later tests in the wrong working folder.
    EXPECT_TRUE(reader.StratCapture());
    // From here the relative name no longer leads to the file, so the frames must come from what
    // the reader already holds open.
    fs::current_path(previous);
    EXPECT_EQ(Shown(reader), Ascending(kFrames));
}

}  // namespace
