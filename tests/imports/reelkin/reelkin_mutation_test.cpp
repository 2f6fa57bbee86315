#include <algorithm>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "base/files.h"
#include "imports/reelkin/reelkin.h"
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

constexpr int kFrames = 44;
constexpr int kMutations = 1200;
constexpr std::size_t kHeadBytes = 8;
constexpr std::size_t kListHeadBytes = 12;
// Both kinds of OpenDML index begin with 24 bytes that say what their entries are.
constexpr std::size_t kOpenDmlIndexHeaderBytes = 24;

/// A chunk or a list of an intact file.
struct Piece {
    std::string code;  ///< A list's type.
    std::size_t head;
    std::size_t size;
};

void Walk(const std::string& file, std::size_t at, std::size_t end, std::vector<Piece>& pieces) {
    while (at + kHeadBytes <= end) {
        const std::string code = file.substr(at, 4);
        const std::size_t size = NumberAt(file, at + 4);
        const bool list = code == "RIFF" || code == "LIST";
        pieces.push_back({list ? file.substr(at + kHeadBytes, 4) : code, at, size});
        if (list) Walk(file, at + kListHeadBytes, at + kHeadBytes + size, pieces);
        at += kHeadBytes + size + size % 2;
    }
}

bool IsIndex(const Piece& piece) {
    return piece.code == "idx1" || piece.code == "indx" || piece.code.starts_with("ix");
}

/// Every 4-byte field that says where or how long something is: the size in each head, and the
/// numbers of each index entry.
std::vector<std::size_t> Fields(const std::vector<Piece>& pieces) {
    std::vector<std::size_t> fields;
    for (const Piece& piece : pieces) {
        fields.push_back(piece.head + 4);
        if (!IsIndex(piece)) continue;
        const std::size_t entries =
            piece.head + kHeadBytes + (piece.code == "idx1" ? 0 : kOpenDmlIndexHeaderBytes);
        for (std::size_t at = entries; at + 4 <= piece.head + kHeadBytes + piece.size; at += 4) {
            fields.push_back(at);
        }
    }
    return fields;
}

struct Mutated {
    std::string bytes;
    std::string what;
    /// For a file only cut short: where.
    std::size_t cut = kNowhere;
    /// For bytes lost, added or repeated: what and where.
    std::vector<Splice> splices = {};
};

/// Bytes lost, zeros or garbage added, or a stretch written twice.
constexpr Splice::Kind kKinds[] = {Splice::Kind::Lost, Splice::Kind::Zeros, Splice::Kind::Garbage,
                                   Splice::Kind::Repeated};

/// The file with seeded damage: changed bytes or numbers, mostly aimed at the places where the
/// reader must choose what to believe; a cut; or parts of it left out, added or written twice, at
/// one place or at several.
Mutated Mutate(const LaidFile& laid, const std::vector<Piece>& pieces, unsigned seed) {
    std::mt19937 random(seed);
    const auto below = [&random](std::size_t bound) { return bound == 0 ? 0 : random() % bound; };
    const std::string& file = laid.bytes;
    std::string bytes = file;
    // A stretch to aim at: anywhere, an index's entries, a video chunk's data or a head.
    std::vector<Piece> indexes;
    std::copy_if(pieces.begin(), pieces.end(), std::back_inserter(indexes), IsIndex);
    const auto aim = [&]() -> std::pair<std::size_t, std::size_t> {
        switch (below(4)) {
            case 1: {
                const Piece& index = indexes.empty() ? pieces[0] : indexes[below(indexes.size())];
                return {index.head + kHeadBytes, index.head + kHeadBytes + index.size};
            }
            case 2: {
                const ChunkPlace& chunk = laid.video[below(laid.video.size())];
                return {chunk.offset + kHeadBytes, chunk.offset + kHeadBytes + chunk.size};
            }
            case 3: {
                const std::size_t head = pieces[below(pieces.size())].head;
                return {head, head + kListHeadBytes};
            }
        }
        return {0, file.size()};
    };
    const auto [from, to] = aim();
    const std::size_t at = from + below(to - from);
    const std::size_t length = 1 + below(64);
    switch (seed % 6) {
        case 0: {
            const std::size_t flips = 1 + below(8);
            for (std::size_t i = 0; i < flips; ++i) {
                bytes[from + below(to - from)] ^= static_cast<char>(1 + below(255));
            }
            return {bytes, std::to_string(flips) + " bytes flipped in " + std::to_string(from) +
                               ".." + std::to_string(to)};
        }
        case 1:
            for (std::size_t i = at; i < std::min(at + length, bytes.size()); ++i) {
                bytes[i] = static_cast<char>(random());
            }
            return {bytes, std::to_string(length) + " random bytes at " + std::to_string(at)};
        case 2: {
            const std::vector<std::size_t> fields = Fields(pieces);
            const std::size_t field = fields[below(fields.size())];
            const std::uint32_t values[] = {0, 0xffffffff, 0x7fffffff,
                                            static_cast<std::uint32_t>(file.size())};
            const std::uint32_t value = values[below(4)];
            std::memcpy(bytes.data() + field, &value, sizeof value);
            return {bytes,
                    "field at " + std::to_string(field) + " set to " + std::to_string(value)};
        }
        case 3: {
            const std::size_t cut = below(file.size());
            return {file.substr(0, cut), "cut at " + std::to_string(cut), cut};
        }
        case 4: {
            const Splice splice{kKinds[seed / 6 % 4], at,
                                std::min<std::size_t>(1 + below(2000), file.size() - at)};
            return {Apply(file, splice), Describe(splice), kNowhere, {splice}};
        }
        default: {
            // Several at once, each aimed on its own.
            const std::size_t wanted = 2 + below(4);
            std::vector<Splice> splices;
            for (int tries = 0; splices.size() < wanted && tries < 100; ++tries) {
                const auto [begin, end] = aim();
                const std::size_t place = begin + below(end - begin);
                const Splice splice{kKinds[below(4)], place,
                                    std::min<std::size_t>(1 + below(2000), file.size() - place)};
                if (std::none_of(splices.begin(), splices.end(),
                                 [&](const Splice& other) { return Overlap(splice, other); })) {
                    splices.push_back(splice);
                }
            }
            return {Apply(file, splices), Describe(splices), kNowhere, splices};
        }
    }
}

/// Whether the file has the same length and differs only within the given stretches.
bool ChangedOnlyWithin(const std::string& file, const std::string& mutated,
                       const std::vector<std::pair<std::size_t, std::size_t>>& stretches) {
    if (mutated.size() != file.size()) return false;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] != mutated[i] &&
            std::none_of(stretches.begin(), stretches.end(), [i](const auto& stretch) {
                return i >= stretch.first && i < stretch.second;
            })) {
            return false;
        }
    }
    return true;
}

std::vector<int> Ascending(std::size_t count) {
    return test_videos::Ascending(static_cast<int>(count));
}

// Damage of every kind, each mutation with its own seed. Whatever the damage, the reader ends,
// makes up no frames and reads the same again after a restart; damage that the file's structure
// can be told apart from leaves the frames that the damage cannot reach as they were.
TEST(ReelkinMutation, DamagedFilesKeepWhatTheDamageCannotReach) {
    struct Shape {
        const char* name;
        Layout layout;
    };
    const Shape shapes[] = {
        {"one part with idx1", {}},
        {"one part without an index", {.idx1 = false}},
        {"parts with idx1 and OpenDML indexes", {.chunksPerPart = 10, .openDml = true}},
        {"parts with OpenDML indexes only", {.chunksPerPart = 10, .idx1 = false, .openDml = true}},
        {"sound in rec lists", {.audio = true, .recLists = true}},
    };
    std::vector<Coding> codings;
    for (const Coding& coding : AvailableCodings()) {
        if (coding.encoder == "mjpeg" || coding.encoder == "mpeg4" || coding.encoder == "libxvid" ||
            coding.encoder == "libx264") {
            codings.push_back(coding);
        }
    }
    const int perKind = (kMutations + std::size(shapes) * codings.size() - 1) /
                        (std::size(shapes) * codings.size());

    TempFolder folder;
    const std::filesystem::path path = folder / "mutated.avi";
    unsigned seed = 0;
    for (const Coding& coding : codings) {
        const std::vector<Packet> packets = Packets(coding, kFrames);
        for (const Shape& shape : shapes) {
            const std::string kind = coding.name + ", " + shape.name;
            const LaidFile laid = Lay(coding, packets, shape.layout);
            const bool indexed = laid.idx1 != kNowhere || !laid.partIndexes.empty();
            const std::size_t chunks = laid.video.size();
            const std::size_t limit = 2 * chunks + 16;
            std::vector<Piece> pieces;
            Walk(laid.bytes, 0, laid.bytes.size(), pieces);
            std::vector<std::pair<std::size_t, std::size_t>> videoData;
            for (const ChunkPlace& chunk : laid.video) {
                videoData.emplace_back(chunk.offset + kHeadBytes,
                                       chunk.offset + kHeadBytes + chunk.size);
            }
            std::vector<std::pair<std::size_t, std::size_t>> indexData;
            for (const Piece& piece : pieces) {
                if (IsIndex(piece)) {
                    indexData.emplace_back(piece.head + kHeadBytes,
                                           piece.head + kHeadBytes + piece.size);
                }
            }

            ASSERT_TRUE(WriteWholeFile(path, laid.bytes));
            CReelkin intactReader(path);
            EXPECT_TRUE(intactReader.StratCapture()) << kind;
            const std::vector<int> intact = ShownUpTo(intactReader, limit);
            EXPECT_EQ(intact, Ascending(chunks)) << kind;

            for (int i = 0; i < perKind; ++i) {
                const Mutated mutated = Mutate(laid, pieces, ++seed);
                SCOPED_TRACE(kind + ", seed " + std::to_string(seed) + ": " + mutated.what);
                ASSERT_TRUE(WriteWholeFile(path, mutated.bytes));
                CReelkin reader(path);
                const bool opened = reader.StratCapture();
                const std::vector<int> shown = ShownUpTo(reader, limit);
                reader.reStartCapture();
                EXPECT_EQ(ShownUpTo(reader, limit), shown) << "read again";
                EXPECT_LE(shown.size(), limit);

                if (ChangedOnlyWithin(laid.bytes, mutated.bytes, videoData)) {
                    EXPECT_TRUE(opened);
                    EXPECT_EQ(shown.size(), chunks);
                }
                if (ChangedOnlyWithin(laid.bytes, mutated.bytes, indexData)) {
                    EXPECT_EQ(shown, intact);
                }
                // Among the chunks, bytes lost, added or repeated cost the frames that they touch
                // alone, where an index lists them; else later frames may come early, by no more
                // than the frames touched.
                const std::vector<Splice>& splices = mutated.splices;
                if (!splices.empty() &&
                    std::all_of(splices.begin(), splices.end(), [&](const Splice& splice) {
                        return splice.at >= laid.video.front().offset &&
                               splice.at + splice.length <= laid.video.back().offset;
                    })) {
                    EXPECT_TRUE(opened);
                    ExpectUntouchedInTheirSlots(coding, laid, splices, shown,
                                                indexed && ListingsSurvive(laid, splices));
                }
                if (mutated.cut != kNowhere) {
                    const auto whole = static_cast<std::size_t>(std::count_if(
                        laid.video.begin(), laid.video.end(), [&](const ChunkPlace& chunk) {
                            return chunk.offset + kHeadBytes + chunk.size <= mutated.cut;
                        }));
                    EXPECT_EQ(shown.size(), whole);
                    if (!coding.reordered) {
                        EXPECT_EQ(shown, Ascending(shown.size()));
                    }
                }
            }
        }
    }
    EXPECT_GE(seed, static_cast<unsigned>(kMutations));
}

}  // namespace
