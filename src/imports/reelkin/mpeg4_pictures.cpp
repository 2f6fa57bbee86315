#include "imports/reelkin/mpeg4_pictures.h"

namespace {

// A start code: 00 00 01 and the code of what follows.
constexpr std::size_t kStartCodeBytes = 4;
constexpr std::uint8_t kPictureCode = 0xb6;
constexpr std::uint8_t kFirstLayerCode = 0x20;
constexpr std::uint8_t kLastLayerCode = 0x2f;

constexpr unsigned kExtendedAspect = 0xf;
constexpr unsigned kGreyscaleShape = 3;
// The bit rate, buffer size and occupancy that a layer header may state, with their markers.
constexpr int kBufferParameterBits = 79;
constexpr char kPictureTypes[] = {'I', 'P', 'B', 'S'};

/// Reads bits from the most significant on; past the end it reads zeros and is over.
class Bits {
public:
    Bits(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    unsigned Read(int count) {
        unsigned value = 0;
        for (int i = 0; i < count; ++i) {
            const std::size_t byte = m_at / 8;
            unsigned bit = 0;
            if (byte < m_size) {
                bit = (m_data[byte] >> (7 - m_at % 8)) & 1u;
            } else {
                m_over = true;
            }
            value = value << 1 | bit;
            ++m_at;
        }
        return value;
    }

    bool Over() const { return m_over; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_over = false;
};

/// The bits of a picture's time that a layer header states, or 0 where it cannot be read.
int TimeBitsOf(Bits bits) {
    bits.Read(1);  // Random access.
    bits.Read(8);  // The kind of object.
    unsigned version = 1;
    if (bits.Read(1)) {
        version = bits.Read(4);
        bits.Read(3);  // Priority.
    }
    if (bits.Read(4) == kExtendedAspect) bits.Read(16);
    if (bits.Read(1)) {
        bits.Read(2);  // Chroma format.
        bits.Read(1);  // Low delay.
        if (bits.Read(1)) bits.Read(kBufferParameterBits);
    }
    if (bits.Read(2) == kGreyscaleShape && version != 1) bits.Read(4);
    bits.Read(1);  // Marker.
    const unsigned resolution = bits.Read(16);
    if (bits.Over() || resolution == 0) return 0;
    int timeBits = 1;
    while ((1u << timeBits) < resolution) ++timeBits;
    return timeBits;
}

}  // namespace

std::vector<Mpeg4Pictures::Picture> Mpeg4Pictures::In(const std::uint8_t* data, std::size_t size) {
    std::vector<Picture> pictures;
    for (std::size_t at = 0; at + kStartCodeBytes <= size; ++at) {
        // Where the third byte is above 1, no start code begins at any of the three.
        if (data[at + 2] > 1) {
            at += 2;
            continue;
        }
        if (data[at] != 0 || data[at + 1] != 0 || data[at + 2] != 1) continue;
        const std::uint8_t code = data[at + 3];
        Bits bits(data + at + kStartCodeBytes, size - at - kStartCodeBytes);
        if (code >= kFirstLayerCode && code <= kLastLayerCode) {
            if (const int timeBits = TimeBitsOf(bits); timeBits > 0) m_timeBits = timeBits;
        } else if (code == kPictureCode) {
            if (m_timeBits == 0) return {};
            Picture picture{at, kPictureTypes[bits.Read(2)]};
            // The seconds gone by since the last, a set bit each, then a clear one.
            while (bits.Read(1) != 0) continue;
            bits.Read(1);  // Marker.
            bits.Read(m_timeBits);
            bits.Read(1);  // Marker.
            picture.coded = bits.Read(1) != 0;
            if (bits.Over()) return {};
            pictures.push_back(picture);
        }
        at += kStartCodeBytes - 1;
    }
    return pictures;
}
