#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files.h"
#include "laid_avi.h"
#include "reading.h"
#include "splices.h"
#include "support/temp_folder.h"

// Layouts are written with designated initializers, which leave the other fields at their
// defaults; this compiler warns of that all the same.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace test_videos;

namespace {

constexpr int kFrames = 64;
// Far enough in for the chunks before to have settled into the encoder's pattern.
constexpr int kFirstDamaged = kKeyframeDistance;
// A chunk that holds no picture, only a picture's head, is a few bytes long.
constexpr std::size_t kMostStandInBytes = 16;

/// What a chunk of packed B-frames holds. A reference picture shown after the B-frames before it
/// shares a chunk with the first of them, and a stand-in chunk stands in its slot.
enum class Held { B, I, PackedI, PackedP, StandIn, Other };

/// The type of each picture in the chunk, as its head's first two bits tell: I, P, B or S.
std::string PictureTypes(const std::string& data) {
    std::string types;
    for (std::size_t at = 0; at + 4 < data.size(); ++at) {
        if (data[at] == 0 && data[at + 1] == 0 && data[at + 2] == 1 &&
            static_cast<unsigned char>(data[at + 3]) == 0xb6) {
            types.push_back("IPBS"[static_cast<unsigned char>(data[at + 4]) >> 6]);
        }
    }
    return types;
}

Held HeldIn(const Packet& packet) {
    const std::string types = PictureTypes(packet.data);
    if (types.size() == 1 && packet.data.size() <= kMostStandInBytes) return Held::StandIn;
    if (types == "B") return Held::B;
    if (types == "I") return Held::I;
    if (types == "IB") return Held::PackedI;
    if (types == "PB") return Held::PackedP;
    return Held::Other;
}

struct Kind {
    std::string name;
    /// Whether chunk `chunk` is of this kind.
    std::function<bool(int chunk)> is;
    /// Whether the chunk holds a picture that others are made from.
    bool reference;
};

// A chunk of packed B-frames whose head is destroyed is lost, whatever it holds: its slot shows
// the previous picture, every picture that is not made from what it held shows in its own slot,
// and the stand-ins keep the reference pictures in theirs. A lost reference picture spoils the
// pictures up to the next keyframe, and the B-frame packed with that keyframe, which is made from
// the lost one too.
TEST(PackedBFrames, ALostChunkCostsOnlyItsSlotAndThePicturesMadeFromIt) {
    Coding coding;
    for (const Coding& available : AvailableCodings()) {
        if (available.encoder == "libxvid") coding = available;
    }
    // The FFmpeg libraries that packages.txt installs have it.
    ASSERT_FALSE(coding.encoder.empty()) << "no encoder writes packed B-frames here";
    const std::vector<Packet> packets = Packets(coding, kFrames);
    std::vector<Held> held;
    for (const Packet& packet : packets) held.push_back(HeldIn(packet));

    const auto at = [&held](int chunk, Held what) {
        return chunk >= 0 && chunk < static_cast<int>(held.size()) && held[chunk] == what;
    };
    const std::vector<Kind> kinds = {
        {"a B-frame alone", [&](int c) { return at(c, Held::B); }, false},
        {"an I-frame alone", [&](int c) { return at(c, Held::I); }, true},
        {"a P-frame packed with a B-frame", [&](int c) { return at(c, Held::PackedP); }, true},
        {"an I-frame packed with a B-frame", [&](int c) { return at(c, Held::PackedI); }, true},
        {"the stand-in right after a packed P-frame",
         [&](int c) { return at(c, Held::StandIn) && at(c - 1, Held::PackedP); }, false},
        {"the stand-in for a packed P-frame, after a B-frame alone",
         [&](int c) {
             return at(c, Held::StandIn) && at(c - 1, Held::B) && at(c - 2, Held::PackedP);
         },
         false},
        {"the stand-in right after a packed I-frame",
         [&](int c) { return at(c, Held::StandIn) && at(c - 1, Held::PackedI); }, false},
    };
    struct Shape {
        std::string name;
        Layout layout;
    };
    const std::vector<Shape> shapes = {
        {"with idx1", {}},
        {"with OpenDML indexes", {.idx1 = false, .openDml = true}},
        {"without an index", {.idx1 = false}},
    };

    TempFolder folder;
    const auto path = folder / "lost.avi";
    const int count = static_cast<int>(packets.size());
    for (const Kind& kind : kinds) {
        int lost = kFirstDamaged;
        while (lost < count - kKeyframeDistance && !kind.is(lost)) ++lost;
        ASSERT_LT(lost, count - kKeyframeDistance) << "no chunk holds " << kind.name;
        // The pictures that a lost reference spoils end before the next keyframe's chunk, or with
        // it when a B-frame made from the lost one shares it.
        int lastSpoiled = lost;
        if (kind.reference) {
            int key = lost + 1;
            while (key < count && !packets[key].key) ++key;
            lastSpoiled = at(key, Held::PackedI) ? key : key - 1;
        }
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(shape.name + ", chunk " + std::to_string(lost) + ", " + kind.name +
                         ", its head zeroed");
            const LaidFile file = Lay(coding, packets, shape.layout);
            ASSERT_TRUE(WriteWholeFile(
                path, Apply(file.bytes, Splice{Splice::Kind::Zeroed, Head(file, lost), 8})));
            const std::vector<int> shown = ShownIn(path);
            ASSERT_EQ(static_cast<int>(shown.size()), count);
            EXPECT_EQ(shown[lost], (lost - 1) % kMaxNumber) << "slot " << lost << ", lost";
            for (int slot = 0; slot < count; ++slot) {
                if (slot < lost || slot > lastSpoiled) {
                    EXPECT_EQ(shown[slot], slot % kMaxNumber) << "slot " << slot;
                }
            }
        }
    }
}

}  // namespace
