#include "splices.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "reading.h"

namespace test_videos {

namespace {

constexpr std::size_t kHeadBytes = 8;

bool Spoils(const Coding& coding, int touched, int chunk) {
    const int group = touched / kKeyframeDistance;
    const int chunkGroup = chunk / kKeyframeDistance;
    if (coding.intraOnly) return touched == chunk;
    if (coding.reordered) return std::abs(group - chunkGroup) <= 1;
    return touched <= chunk && group == chunkGroup;
}

bool Inserts(const Splice& splice) {
    return splice.kind != Splice::Kind::Lost && splice.kind != Splice::Kind::Zeroed;
}

/// What is added goes in at one place; a copy, after what it copies.
std::size_t InsertedAt(const Splice& splice) {
    return splice.kind == Splice::Kind::Repeated ? splice.at + splice.length : splice.at;
}

/// Where the file that the splice leaves goes on as it was.
std::size_t Beyond(const Splice& splice) {
    return Inserts(splice) ? InsertedAt(splice) : splice.at + splice.length;
}

}  // namespace

std::string Describe(const Splice& splice) {
    const char* kinds[] = {"lost", "zeros added", "garbage added", "repeated", "zeroed"};
    return std::to_string(splice.length) + " bytes " + kinds[static_cast<int>(splice.kind)] +
           " at " + std::to_string(splice.at);
}

std::string Apply(const std::string& file, const Splice& splice) {
    std::string bytes = file;
    switch (splice.kind) {
        case Splice::Kind::Lost: return bytes.erase(splice.at, splice.length);
        case Splice::Kind::Zeros: return bytes.insert(splice.at, splice.length, '\0');
        case Splice::Kind::Garbage: {
            std::mt19937 random(static_cast<unsigned>(splice.at * 31 + splice.length));
            std::string garbage(splice.length, '\0');
            for (char& c : garbage) c = static_cast<char>(random());
            return bytes.insert(splice.at, garbage);
        }
        case Splice::Kind::Repeated: return bytes.insert(splice.at, file, splice.at, splice.length);
        case Splice::Kind::Zeroed:
            return bytes.replace(splice.at, splice.length, splice.length, '\0');
    }
    return bytes;
}

std::vector<int> Touched(const LaidFile& file, const Splice& splice) {
    const bool inserted = splice.kind != Splice::Kind::Lost && splice.kind != Splice::Kind::Zeroed;
    // What is added goes in at one place; a copy, after what it copies.
    const std::size_t place =
        splice.kind == Splice::Kind::Repeated ? splice.at + splice.length : splice.at;
    std::vector<int> touched;
    for (std::size_t chunk = 0; chunk < file.video.size(); ++chunk) {
        const std::size_t head = file.video[chunk].offset;
        const std::size_t end = head + kHeadBytes + file.video[chunk].size;
        const bool hit = inserted ? head < place && place < end
                                  : splice.at < end && splice.at + splice.length > head;
        if (hit) touched.push_back(static_cast<int>(chunk));
    }
    return touched;
}

bool ListingsSurvive(const LaidFile& f, const Splice& splice) {
    const auto whole = [&](std::size_t index) {
        const std::size_t end = index + 8 + NumberAt(f.bytes, index + 4);
        const std::size_t place = InsertedAt(splice);
        return Inserts(splice) ? place <= index || place >= end
                               : splice.at >= end || splice.at + splice.length <= index;
    };
    for (const int chunk : Touched(f, splice)) {
        std::size_t part = 0;
        while (part + 1 < f.parts.size() && f.parts[part + 1] < f.video[chunk].offset) ++part;
        const bool listed = (part == 0 && f.idx1 != kNowhere && whole(f.idx1)) ||
                            (part < f.partIndexes.size() && whole(f.partIndexes[part]));
        if (!listed) return false;
    }
    return true;
}

void ExpectUntouchedInTheirSlots(const Coding& coding, const LaidFile& file, const Splice& splice,
                                 const std::vector<int>& shown, bool indexed) {
    const std::vector<int> touched = Touched(file, splice);
    const int count = static_cast<int>(file.video.size());
    const auto spoiled = [&](int chunk) {
        return std::any_of(touched.begin(), touched.end(),
                           [&](int t) { return t == chunk || Spoils(coding, t, chunk); });
    };
    int early = 0;
    if (indexed) {
        ASSERT_EQ(static_cast<int>(shown.size()), count);
    } else {
        // Garbage as long as a chunk may be taken for one whose head was destroyed.
        early = count - static_cast<int>(shown.size());
        ASSERT_GE(early, splice.kind == Splice::Kind::Garbage ? -1 : 0);
        ASSERT_LE(early, static_cast<int>(touched.size()));
    }
    for (int chunk = 0; chunk < count; ++chunk) {
        if (spoiled(chunk)) continue;
        const int slot = file.video[chunk].offset >= Beyond(splice) ? chunk - early : chunk;
        EXPECT_EQ(shown[slot], chunk % kMaxNumber) << "chunk " << chunk << " in slot " << slot;
    }
}

}  // namespace test_videos
