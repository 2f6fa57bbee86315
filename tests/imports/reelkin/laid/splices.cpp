/*
 * Damages a laid file at chosen places and works out what the damage reaches. All offsets of a
 * splice refer to the intact file, also when several are applied together, so the questions about
 * touched chunks and surviving indexes are answered from the intact file and the splices alone.
 * Apply sorts the splices, refuses those that overlap, and makes the changes from the back.
 * Touched gives the chunks that were changed; its result feeds Spoiled, which extends the damage
 * to pictures that depend on them, and ListingsSurvive, which looks at the indexes of their parts.
 */
#include "splices.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <stdexcept>

namespace test_videos {

namespace {

constexpr std::size_t kHeadBytes = 8;

// Chunks are grouped by keyframe distance. With a distance of 10, damage to chunk 13 spoils only
// 13 if every picture stands alone, 13 to 19 if pictures build on earlier ones, and 0 to 29 if
// they are reordered, since the neighbouring groups then count too.
bool Spoils(const Coding& coding, int touched, int chunk) {
    const int group = touched / kKeyframeDistance;
    const int chunkGroup = chunk / kKeyframeDistance;
    if (coding.intraOnly) return touched == chunk;
    if (coding.reordered) return std::abs(group - chunkGroup) <= 1;
    return touched <= chunk && group == chunkGroup;
}

// These kinds make the file longer and keep all its bytes; the others remove or replace bytes.
bool Inserts(const Splice& splice) {
    return splice.kind == Splice::Kind::Zeros || splice.kind == Splice::Kind::Garbage ||
           splice.kind == Splice::Kind::Repeated;
}

/// What is added goes in at one place; a copy, after what it copies.
std::size_t InsertedAt(const Splice& splice) {
    return splice.kind == Splice::Kind::Repeated ? splice.at + splice.length : splice.at;
}

/// Whether the splice changes something of the stretch [begin, end) of the intact file.
bool Reaches(const Splice& splice, std::size_t begin, std::size_t end) {
    const std::size_t place = InsertedAt(splice);
    // An insertion exactly at either edge only moves the stretch and leaves it whole. For [8, 20),
    // adding at 8 does not reach it but adding at 9 does, and losing the bytes 4 to 7 does not
    // either.
    return Inserts(splice) ? begin < place && place < end
                           : splice.at < end && splice.at + splice.length > begin;
}

std::string RandomBytes(const Splice& splice) {
    // Seeded from the splice itself, so that each call gives the same bytes: MostLate has to count
    // the heads in the very content that Make writes.
    std::mt19937 random(static_cast<unsigned>(splice.at * 31 + splice.length));
    std::string bytes(splice.length, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

/// What an overwritten stretch or added garbage holds.
std::string Content(const Splice& splice) {
    return splice.bytes.empty() ? RandomBytes(splice) : splice.bytes;
}

/// How many heads of video chunks the bytes hold: two digits, then "dc" or "db".
int VideoHeadsIn(const std::string& bytes) {
    int heads = 0;
    // The sum is on the left because size() - 4 would wrap around for fewer than four bytes.
    for (std::size_t i = 0; i + 4 <= bytes.size(); ++i) {
        const auto digit = [&](std::size_t at) { return bytes[at] >= '0' && bytes[at] <= '9'; };
        heads += digit(i) && digit(i + 1) && bytes[i + 2] == 'd' &&
                 (bytes[i + 3] == 'c' || bytes[i + 3] == 'b');
    }
    return heads;
}

std::vector<int> TouchedBy(const LaidFile& file, const Splice& splice) {
    std::vector<int> touched;
    for (std::size_t chunk = 0; chunk < file.video.size(); ++chunk) {
        const std::size_t head = file.video[chunk].offset;
        // The stretch is the head and the data. A splice that hits only a padding byte or a list's
        // head between chunks touches no chunk.
        if (Reaches(splice, head, head + kHeadBytes + file.video[chunk].size)) {
            touched.push_back(static_cast<int>(chunk));
        }
    }
    return touched;
}

void Make(std::string& bytes, const Splice& splice) {
    switch (splice.kind) {
        case Splice::Kind::Lost: bytes.erase(splice.at, splice.length); return;
        case Splice::Kind::Zeros: bytes.insert(splice.at, splice.length, '\0'); return;
        case Splice::Kind::Garbage: bytes.insert(splice.at, Content(splice)); return;
        case Splice::Kind::Repeated: {
            const std::string copy = bytes.substr(splice.at, splice.length);
            bytes.insert(splice.at + splice.length, copy);
            return;
        }
        case Splice::Kind::Zeroed:
            // The stretch must lie within the file: replace cuts the number of bytes removed at
            // the end of the file, but not the number put in, so the file would grow.
            bytes.replace(splice.at, splice.length, splice.length, '\0');
            return;
        case Splice::Kind::Overwritten:
            bytes.replace(splice.at, splice.length, Content(splice));
            return;
    }
}

}  // namespace

// The first offset of the intact file after the change. For 50 bytes at 100 it is 150 if they are
// lost or repeated, but 100 if zeros are added there, since these cover no bytes of the file.
std::size_t Beyond(const Splice& splice) {
    return Inserts(splice) ? InsertedAt(splice) : splice.at + splice.length;
}

int MostLate(const Splice& splice) {
    if (splice.kind == Splice::Kind::Garbage) return 1;
    if (splice.kind == Splice::Kind::Overwritten) return VideoHeadsIn(Content(splice));
    return 0;
}

// Works on a copy, so the caller's order stays. Splices at the same place have no fixed order
// among themselves, but Apply refuses them.
std::vector<Splice> InOrder(std::vector<Splice> splices) {
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.at < b.at; });
    return splices;
}

std::string Describe(const Splice& splice) {
    // Indexed by the kind's value, so the names must stand in the order of the enumerators.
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

bool Overlap(const Splice& a, const Splice& b) {
    // Two insertions at one place cover nothing and would pass the second test, so equal places
    // are checked first. Splices that merely meet, such as 100 to 149 and one at 150, do not
    // overlap.
    return a.at == b.at || (a.at < Beyond(b) && b.at < Beyond(a));
}

std::string Apply(const std::string& file, const std::vector<Splice>& splices) {
    const std::vector<Splice> order = InOrder(splices);
    for (const Splice& splice : order) {
        if (!splice.bytes.empty() && splice.bytes.size() != splice.length) {
            throw std::invalid_argument(Describe(splice) + " of " +
                                        std::to_string(splice.bytes.size()) + " bytes");
        }
    }
    // Comparing neighbours is enough in sorted order: a splice that runs into a later one also
    // runs into the one right after it.
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (Overlap(order[i - 1], order[i])) {
            throw std::invalid_argument(Describe(order[i - 1]) + " and " + Describe(order[i]) +
                                        " overlap");
        }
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
    // The set drops chunks touched by more than one splice and gives the rest in ascending order.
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
        // The size is read from the intact file, so it holds even if a splice destroys the index.
        // An index that is only moved still counts as whole.
        const std::size_t end = index + kHeadBytes + NumberAt(f.bytes, index + 4);
        return std::none_of(splices.begin(), splices.end(),
                            [&](const Splice& splice) { return Reaches(splice, index, end); });
    };
    for (const int chunk : Touched(f, splices)) {
        const std::size_t part = PartOf(f, chunk);
        // One whole listing for the part is enough. `idx1` serves only part 0, and partIndexes is
        // empty when the file has no OpenDML indexes.
        const bool listed = (part == 0 && f.idx1 != kNowhere && whole(f.idx1)) ||
                            (part < f.partIndexes.size() && whole(f.partIndexes[part]));
        if (!listed) return false;
    }
    return true;
}

bool ListingsSurvive(const LaidFile& file, const Splice& splice) {
    return ListingsSurvive(file, std::vector{splice});
}

// Gives 2 to 5 splices in the order drawn, none overlapping, or fewer if 1000 tries do not
// suffice. The file needs at least two video chunks, since the distance between the first and the
// last is used as a divisor.
std::vector<Splice> RandomSplices(const LaidFile& f, std::mt19937& random) {
    using Kind = Splice::Kind;
    const Kind kinds[] = {Kind::Lost, Kind::Zeros, Kind::Garbage, Kind::Repeated, Kind::Zeroed};
    const std::size_t lengths[] = {1, 8, 100, 512, 1000, 4096};
    const std::size_t begin = f.video.front().offset;
    const std::size_t end = f.video.back().offset;
    const std::size_t wanted = 2 + random() % 4;
    std::vector<Splice> splices;
    for (int tries = 0; splices.size() < wanted && tries < 1000; ++tries) {
        const Kind kind = kinds[random() % std::size(kinds)];
        const std::size_t length = lengths[random() % std::size(lengths)];
        // Half of the places lie within 4 bytes of a chunk's head, where the head itself is likely
        // to be cut; the others lie anywhere between the first and the last chunk.
        const std::size_t at = random() % 2 == 0
                                   ? f.video.at(random() % f.video.size()).offset + 4 - random() % 9
                                   : begin + random() % (end - begin);
        const Splice splice{kind, at, length};
        // Keeps the first chunk's start and the whole last chunk out of reach of anything lost or
        // zeroed: a place up to 4 bytes before the first head is drawn again.
        if (at < begin || at + length >= end ||
            std::any_of(splices.begin(), splices.end(),
                        [&](const Splice& other) { return Overlap(splice, other); })) {
            continue;
        }
        splices.push_back(splice);
    }
    return splices;
}

}  // namespace test_videos
