/*
 * Damages a laid-out file at chosen places and checks that the reader still shows what the damage
 * spares. A splice gives its place as an offset in the intact file, and the chunks it touches are
 * worked out from the intact layout too. Apply cuts from the back to keep those offsets valid.
 * ExpectUntouchedInTheirSlots brings the parts together: Spoiled tells which pictures not to
 * demand, Beyond and MostLate where and how far the rest may have moved.
 */
#include "splices.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "reading.h"

namespace test_videos {

namespace {

constexpr std::size_t kHeadBytes = 8;

// Damage spreads as the pictures depend on each other. Were kKeyframeDistance 10, touched chunk 12
// would spoil only itself with intra coding, 12 to 19 in plain order, and 0 to 29 when pictures
// are reordered, as both neighbouring groups then count whole.
bool Spoils(const Coding& coding, int touched, int chunk) {
    const int group = touched / kKeyframeDistance;
    const int chunkGroup = chunk / kKeyframeDistance;
    if (coding.intraOnly) return touched == chunk;
    if (coding.reordered) return std::abs(group - chunkGroup) <= 1;
    return touched <= chunk && group == chunkGroup;
}

bool Inserts(const Splice& splice) {
    return splice.kind == Splice::Kind::Zeros || splice.kind == Splice::Kind::Garbage ||
           splice.kind == Splice::Kind::Repeated;
}

/// What is added goes in at one place; a copy, after what it copies.
std::size_t InsertedAt(const Splice& splice) {
    return splice.kind == Splice::Kind::Repeated ? splice.at + splice.length : splice.at;
}

/// Where the file that the splice leaves goes on as it was.
std::size_t Beyond(const Splice& splice) {
    // An insertion uses up no byte of the intact file, which goes on right at the insertion. At
    // 100 with length 20, Zeros gives 100 and Lost gives 120; so does Repeated, whose copy goes in
    // behind the original.
    return Inserts(splice) ? InsertedAt(splice) : splice.at + splice.length;
}

/// Whether the splice changes something of the stretch [begin, end) of the intact file.
bool Reaches(const Splice& splice, std::size_t begin, std::size_t end) {
    const std::size_t place = InsertedAt(splice);
    // Strict for insertions, since bytes put right before or right behind a stretch leave it in
    // one piece. For [1000, 1108), zeros at 1000 or 1108 do not reach it, but at 1001 they do.
    return Inserts(splice) ? begin < place && place < end
                           : splice.at < end && splice.at + splice.length > begin;
}

// The seed comes from the splice alone, so each call returns the same bytes. MostLate relies on
// this when it counts the heads in content that Make writes by a call of its own.
std::string RandomBytes(const Splice& splice) {
    std::mt19937 random(static_cast<unsigned>(splice.at * 31 + splice.length));
    std::string bytes(splice.length, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

/// What an overwritten stretch holds.
std::string Content(const Splice& splice) {
    return splice.bytes.empty() ? RandomBytes(splice) : splice.bytes;
}

/// How many heads of video chunks the bytes hold: two digits, then "dc" or "db".
int VideoHeadsIn(const std::string& bytes) {
    int heads = 0;
    for (std::size_t i = 0; i + 4 <= bytes.size(); ++i) {
        const auto digit = [&](std::size_t at) { return bytes[at] >= '0' && bytes[at] <= '9'; };
        heads += digit(i) && digit(i + 1) && bytes[i + 2] == 'd' &&
                 (bytes[i + 3] == 'c' || bytes[i + 3] == 'b');
    }
    return heads;
}

/// How many frames too many a reader without an index may take from what the splice adds.
int MostLate(const Splice& splice) {
    if (splice.kind == Splice::Kind::Garbage) return 1;
    if (splice.kind == Splice::Kind::Overwritten) return VideoHeadsIn(Content(splice));
    return 0;
}

std::vector<int> TouchedBy(const LaidFile& file, const Splice& splice) {
    std::vector<int> touched;
    for (std::size_t chunk = 0; chunk < file.video.size(); ++chunk) {
        const std::size_t head = file.video[chunk].offset;
        if (Reaches(splice, head, head + kHeadBytes + file.video[chunk].size)) {
            touched.push_back(static_cast<int>(chunk));
        }
    }
    return touched;
}

std::vector<Splice> InOrder(std::vector<Splice> splices) {
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.at < b.at; });
    return splices;
}

void Make(std::string& bytes, const Splice& splice) {
    switch (splice.kind) {
        case Splice::Kind::Lost: bytes.erase(splice.at, splice.length); return;
        case Splice::Kind::Zeros: bytes.insert(splice.at, splice.length, '\0'); return;
        case Splice::Kind::Garbage: bytes.insert(splice.at, RandomBytes(splice)); return;
        case Splice::Kind::Repeated: {
            const std::string copy = bytes.substr(splice.at, splice.length);
            bytes.insert(splice.at + splice.length, copy);
            return;
        }
        case Splice::Kind::Zeroed:
            bytes.replace(splice.at, splice.length, splice.length, '\0');
            return;
        case Splice::Kind::Overwritten: {
            const std::string content = Content(splice);
            // An overwritten stretch must keep the file's length, as Beyond and the chunk offsets
            // count on it. Content of another size fails the test here, though the replacement
            // still goes ahead.
            EXPECT_EQ(content.size(), splice.length) << Describe(splice);
            bytes.replace(splice.at, splice.length, content);
            return;
        }
    }
}

}  // namespace

std::string Describe(const Splice& splice) {
    const char* kinds[] = {"lost",     "zeros added", "garbage added",
                           "repeated", "zeroed",      "overwritten"};
    return std::to_string(splice.length) + " bytes " + kinds[static_cast<int>(splice.kind)] +
           " at " + std::to_string(splice.at);
}

std::string Describe(const std::vector<Splice>& splices) {
    std::string described;
    for (const Splice& splice : InOrder(splices)) {
        described += (described.empty() ? "" : "; ") + Describe(splice);
    }
    return described;
}

// Equal offsets need a test of their own: two insertions of zeros at one place have Beyond equal
// to `at` and would pass the other one. Touching is no overlap: a loss of [100, 120) goes with
// zeros put in at 120.
bool Overlap(const Splice& a, const Splice& b) {
    return a.at == b.at || (a.at < Beyond(b) && b.at < Beyond(a));
}

std::string Apply(const std::string& file, const std::vector<Splice>& splices) {
    const std::vector<Splice> order = InOrder(splices);
    // Comparing neighbours is enough: in sorted order, a stretch that reached past the next splice
    // to a later one would overlap the next as well.
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_FALSE(Overlap(order[i - 1], order[i]))
            << Describe(order[i - 1]) << " and " << Describe(order[i]);
    }
    // From the last place to the first, so that each splice finds the bytes at its offsets.
    std::string bytes = file;
    for (auto splice = order.rbegin(); splice != order.rend(); ++splice) Make(bytes, *splice);
    return bytes;
}

std::string Apply(const std::string& file, const Splice& splice) {
    return Apply(file, std::vector{splice});
}

std::vector<int> Touched(const LaidFile& file, const std::vector<Splice>& splices) {
    std::set<int> touched;
    for (const Splice& splice : splices) {
        const std::vector<int> chunks = TouchedBy(file, splice);
        touched.insert(chunks.begin(), chunks.end());
    }
    return {touched.begin(), touched.end()};
}

std::vector<int> Touched(const LaidFile& file, const Splice& splice) {
    return Touched(file, std::vector{splice});
}

bool Spoiled(const Coding& coding, const std::vector<int>& touched, int chunk) {
    return std::any_of(touched.begin(), touched.end(),
                       [&](int t) { return t == chunk || Spoils(coding, t, chunk); });
}

bool ListingsSurvive(const LaidFile& f, const std::vector<Splice>& splices) {
    const auto whole = [&](std::size_t index) {
        const std::size_t end = index + kHeadBytes + NumberAt(f.bytes, index + 4);
        return std::none_of(splices.begin(), splices.end(),
                            [&](const Splice& splice) { return Reaches(splice, index, end); });
    };
    // One whole index for each touched chunk is enough: its part's own, or idx1, which counts for
    // part 0 alone. The tests for kNowhere and for the vector's size must come first, as `whole`
    // reads the file at the offset it gets.
    for (const int chunk : Touched(f, splices)) {
        const std::size_t part = PartOf(f, chunk);
        const bool listed = (part == 0 && f.idx1 != kNowhere && whole(f.idx1)) ||
                            (part < f.partIndexes.size() && whole(f.partIndexes[part]));
        if (!listed) return false;
    }
    return true;
}

bool ListingsSurvive(const LaidFile& file, const Splice& splice) {
    return ListingsSurvive(file, std::vector{splice});
}

// Without an index, this follows the shift, that is how many slots early the frames stand: at
// shift 2, chunk 10 is due in slot 8. Pictures tell their number only modulo kMaxNumber, so
// several shifts may fit. A set of them is carried along, widened by what each move allows and
// narrowed to those that put every unspoiled chunk of the stretch in place.
void ExpectUntouchedInTheirSlots(const Coding& coding, const LaidFile& file,
                                 const std::vector<Splice>& splices, const std::vector<int>& shown,
                                 bool indexed) {
    const std::vector<Splice> order = InOrder(splices);
    const std::vector<int> touched = Touched(file, order);
    const int count = static_cast<int>(file.video.size());
    const int frames = static_cast<int>(shown.size());
    if (indexed) {
        ASSERT_EQ(frames, count);
        for (int chunk = 0; chunk < count; ++chunk) {
            if (Spoiled(coding, touched, chunk)) continue;
            EXPECT_EQ(shown[chunk], chunk % kMaxNumber)
                << "chunk " << chunk << " in slot " << chunk;
        }
        return;
    }

    // Where the frames may move: after each splice, early by the chunks that it touches at the
    // most, or late by what it adds that may pass for chunks; and where a part begins, back
    // towards their slots, as the super index may state how many chunks the part before held.
    struct Move {
        std::size_t at;
        bool part;
        int mostEarly = 0;
        int mostLate = 0;
        std::string what;
    };
    std::vector<Move> moves;
    int sumEarly = 0;
    int sumLate = 0;
    for (const Splice& splice : order) {
        moves.push_back({Beyond(splice), false, static_cast<int>(TouchedBy(file, splice).size()),
                         MostLate(splice), "after " + Describe(splice)});
        sumEarly += moves.back().mostEarly;
        sumLate += moves.back().mostLate;
    }
    for (std::size_t part = 1; part < file.parts.size(); ++part) {
        moves.push_back({file.parts[part], true, 0, 0, "in part " + std::to_string(part)});
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.at < b.at; });
    const int early = count - frames;
    ASSERT_GE(early, -sumLate);
    ASSERT_LE(early, sumEarly);

    // The chunks that show their own picture, from one move to the next.
    std::vector<std::vector<int>> between(moves.size() + 1);
    for (int chunk = 0; chunk < count; ++chunk) {
        if (Spoiled(coding, touched, chunk)) continue;
        // The number of moves at or before a chunk's head is its stretch. With moves at 500 and
        // 900, a head at 499 falls in stretch 0 and one at 500 in stretch 1, so stretch n follows
        // moves[n - 1].
        between[std::count_if(moves.begin(), moves.end(), [&](const Move& move) {
            return move.at <= file.video[chunk].offset;
        })].push_back(chunk);
    }
    const auto inSlot = [&](int chunk, int shift) {
        const int slot = chunk - shift;
        return slot >= 0 && slot < frames && shown[slot] == chunk % kMaxNumber;
    };
    // How early the frames may be, as far as the pictures shown so far tell.
    std::set<int> shifts = {0};
    for (std::size_t stretch = 0; stretch < between.size(); ++stretch) {
        std::set<int> reachable;
        for (const int shift : shifts) {
            if (stretch == 0) {
                reachable.insert(shift);
                continue;
            }
            const Move& move = moves[stretch - 1];
            // From shift 3, a splice with mostEarly 2 and mostLate 1 allows 2 to 5, while the
            // beginning of a part allows 0 to 3. From shift -1 a part allows -1 to 0: its range
            // ends at 0 and never goes past it.
            const int lowest = move.part ? std::min(0, shift) : shift - move.mostLate;
            const int highest = move.part ? std::max(0, shift) : shift + move.mostEarly;
            for (int moved = lowest; moved <= highest; ++moved) reachable.insert(moved);
        }
        if (stretch + 1 == between.size()) {
            EXPECT_TRUE(reachable.contains(early))
                << early << " frames early at the end, which the splices before cannot make";
            // The frame count settles the last shift. It is used even if the splices cannot
            // explain it, so that the last pictures are still compared.
            reachable = {early};
        }
        const std::vector<int>& chunks = between[stretch];
        const auto placed = [&](int shift) {
            return std::count_if(chunks.begin(), chunks.end(),
                                 [&](int chunk) { return inSlot(chunk, shift); });
        };
        shifts.clear();
        // In a stretch without chunks every reachable shift passes, as 0 equals 0, and the choice
        // stays open for the next stretch.
        std::copy_if(reachable.begin(), reachable.end(), std::inserter(shifts, shifts.end()),
                     [&](int shift) { return placed(shift) == std::ssize(chunks); });
        if (!shifts.empty()) continue;
        // No shift puts them all in their slots: the failures are told for the shift that puts
        // the most there.
        const int best = *std::max_element(reachable.begin(), reachable.end(),
                                           [&](int a, int b) { return placed(a) < placed(b); });
        SCOPED_TRACE(std::to_string(best) + " frames early " +
                     (stretch == 0 ? "before the first splice" : moves[stretch - 1].what));
        for (const int chunk : chunks) {
            const int slot = chunk - best;
            if (slot < 0 || slot >= frames) {
                ADD_FAILURE() << "chunk " << chunk << " has no slot " << slot;
            } else {
                EXPECT_EQ(shown[slot], chunk % kMaxNumber)
                    << "chunk " << chunk << " in slot " << slot;
            }
        }
        // Going on from this one shift lets later stretches be judged by themselves after a
        // failure, and keeps the set from running empty.
        shifts = {best};
    }
}

void ExpectUntouchedInTheirSlots(const Coding& coding, const LaidFile& file, const Splice& splice,
                                 const std::vector<int>& shown, bool indexed) {
    ExpectUntouchedInTheirSlots(coding, file, std::vector{splice}, shown, indexed);
}

}  // namespace test_videos
