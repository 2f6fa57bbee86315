/*
 * Builds an AVI file in memory, and supplies the packets that go into it. The layer opens the
 * first RIFF part, writes the headers, then writes each part's movi list with its indexes, and
 * moves the finished bytes out together with the places it noted on the way. Offsets noted while
 * chunks are appended are what the indexes are made from, so bytes already written are only ever
 * overwritten in place, never shifted. Sizes and super index entries, unknown when their space is
 * written, start as zeros and are set later.
 */
#include "laid_avi.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace test_videos {

namespace {

// A chunk's head is a four-character code and a 32-bit size; the size counts neither the head nor
// the padding byte.
constexpr std::size_t kHeadBytes = 8;
constexpr std::size_t kSizeAt = 4;
// Both kinds of OpenDML index begin with 24 bytes that say what their entries are.
constexpr std::size_t kIndexHeaderBytes = 24;
// A 64-bit offset, a 32-bit size and a 32-bit duration, as PartIndex fills them in.
constexpr std::size_t kSuperEntryBytes = 16;

constexpr std::uint32_t kHasIndex = 0x10;
constexpr std::uint32_t kInterleaved = 0x100;
constexpr std::uint32_t kKeyframe = 0x10;
// A standard index marks the chunks that are not keyframes in the top bit of their size.
constexpr std::uint32_t kNotKeyframe = 0x80000000;
constexpr std::uint8_t kIndexOfIndexes = 0;
constexpr std::uint8_t kIndexOfChunks = 1;
constexpr std::uint32_t kUnknownQuality = 0xffffffff;
constexpr std::size_t kMainHeaderFutureBytes = 244;

// The sound: 16-bit samples, of which a chunk holds about a frame's time.
constexpr std::uint32_t kSampleRate = 8000;
constexpr std::uint16_t kSampleBytes = 2;
// 267 samples at 8000 a second last 33.4 ms, close to the 1001/30000 s of a frame at the default
// rate.
constexpr std::uint32_t kSamplesPerChunk = 267;
constexpr double kToneHz = 440;
constexpr double kToneLevel = 3000;

constexpr std::uint32_t kSecondVideoRate = 10;
constexpr int kJunkEvery = 5;
constexpr std::size_t kJunkBytes = 6;

// Copies the number's bytes as the host holds them, so the result is little-endian on a
// little-endian host. The argument's type decides how many bytes are written, which is why callers
// pass an exact type such as std::uint8_t{0}.
template <typename Number>
std::string Le(Number number) {
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

std::string U16(std::uint16_t number) {
    return Le(number);
}

// Takes a std::size_t so that sizes and offsets can be passed as they are; only the low 32 bits
// are kept.
std::string U32(std::size_t number) {
    return Le(static_cast<std::uint32_t>(number));
}

std::string U64(std::size_t number) {
    return Le(static_cast<std::uint64_t>(number));
}

// An empty tag becomes four zero bytes, which in a bitmap header mean uncompressed. Any other tag
// has to be four characters long, or every header field after it would shift.
std::string FourCc(const std::string& tag) {
    return tag.empty() ? U32(0) : tag;
}

/// A file that grows chunk by chunk; a list's size is set when all that it holds is written.
class Riff {
public:
    // Returns where the chunk's head begins, which is what the indexes and LaidFile record. Odd
    // data gets a zero byte so that the next chunk starts at an even distance; the chunk's own
    // size leaves that byte out, but the size of the list around it includes it.
    std::size_t Chunk(std::string_view code, std::string_view data) {
        const std::size_t head = m_bytes.size();
        m_bytes.append(code).append(U32(data.size())).append(data);
        if (data.size() % 2 != 0) m_bytes += '\0';
        return head;
    }

    // Writes 12 bytes with a size of zero; the returned offset must go to Close once the list's
    // content is complete. Lists may nest, as each is known by its own offset.
    std::size_t Open(std::string_view code, std::string_view type) {
        const std::size_t head = m_bytes.size();
        m_bytes.append(code).append(U32(0)).append(type);
        return head;
    }

    // The size covers the four-byte type and all that follows. A list opened at 12 that holds one
    // chunk of 5 bytes ends at 12 + 12 + 8 + 5 + 1 = 38, and its size is 38 - 12 - 8 = 18.
    void Close(std::size_t head) { Set(head + kSizeAt, U32(m_bytes.size() - head - kHeadBytes)); }

    // Replaces as many bytes as it is given, so that nothing after them moves and the offsets
    // noted earlier stay valid.
    void Set(std::size_t offset, const std::string& bytes) {
        m_bytes.replace(offset, bytes.size(), bytes);
    }

    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

enum class Kind { kVideo, kSecondVideo, kAudio };

struct Stream {
    Kind kind;
    std::string code;
    /// Where its `indx` chunk begins, and how many of its entries are filled.
    std::size_t superIndex = kNowhere;
    std::size_t superEntries = 0;
};

/// A chunk of the movi list, as the indexes list it.
struct Written {
    // Points into the layer's list of streams, which therefore must not grow once the constructor
    // has filled it.
    const Stream* stream;
    std::size_t head;
    // The data alone, without head or padding.
    std::size_t size;
    bool key;
};

// Each audio chunk holds these same 534 bytes. The tone makes about 14.7 turns in a chunk, so its
// phase jumps where one chunk meets the next.
Packet Tone() {
    std::string samples;
    for (std::uint32_t i = 0; i < kSamplesPerChunk; ++i) {
        const double phase = 2 * std::numbers::pi * kToneHz * i / kSampleRate;
        samples += Le(static_cast<std::int16_t>(std::lround(kToneLevel * std::sin(phase))));
    }
    return {samples, true};
}

std::string ChunkCode(std::size_t number, const Coding& coding, Kind kind) {
    // Adding 100 and dropping the first digit keeps a leading zero: stream 1 gives "101" and then
    // "01". This holds for numbers below 100.
    const std::string digits = std::to_string(number + 100).substr(1);
    if (kind == Kind::kAudio) return digits + "wb";
    return digits + (coding.encoder.empty() ? "db" : "dc");
}

std::size_t LargestOf(const std::vector<Packet>& packets) {
    std::size_t largest = 0;
    for (const Packet& packet : packets) largest = std::max(largest, packet.data.size());
    return largest;
}

/// Lays out one file: the headers first, then each part with its indexes.
class Layer {
public:
    // Without a limit all packets share one part, and m_perPart is at least 1 so that the division
    // is defined. The count of parts rounds up: 10 packets at 4 a part make (10 + 3) / 4 = 3
    // parts. Even no packets make one part, with an empty movi list. Second video chunks beyond
    // the number of packets are not laid.
    Layer(const Coding& coding, const std::vector<Packet>& packets, const Layout& layout)
        : m_coding(coding),
          m_packets(packets),
          m_layout(layout),
          m_secondFrames(std::min(packets.size(), layout.secondVideo.size())),
          m_perPart(layout.chunksPerPart > 0 ? static_cast<std::size_t>(layout.chunksPerPart)
                                             : std::max<std::size_t>(packets.size(), 1)),
          m_partCount(std::max<std::size_t>(1, (packets.size() + m_perPart - 1) / m_perPart)),
          m_width(layout.statedWidth > 0 ? layout.statedWidth : kWidth),
          m_height(layout.statedHeight > 0 ? layout.statedHeight : kHeight),
          m_tone(Tone()) {
        if (layout.audio && layout.audioFirst) m_streams.push_back({Kind::kAudio, ""});
        m_streams.push_back({Kind::kVideo, ""});
        if (m_secondFrames > 0) m_streams.push_back({Kind::kSecondVideo, ""});
        if (layout.audio && !layout.audioFirst) m_streams.push_back({Kind::kAudio, ""});
        // A stream's number is its place in the list, so the codes can be given only after all
        // streams are in.
        for (std::size_t number = 0; number < m_streams.size(); ++number) {
            m_streams[number].code = ChunkCode(number, coding, m_streams[number].kind);
        }
    }

    // Can run only once for a layer, since it moves the bytes and the noted places out. Each RIFF
    // part is closed after Part returns, so that its size takes in the `idx1` chunk too.
    LaidFile Lay() {
        m_laid.parts.push_back(m_riff.Open("RIFF", "AVI "));
        Headers();
        for (std::size_t part = 0; part < m_partCount; ++part) {
            if (part > 0) m_laid.parts.push_back(m_riff.Open("RIFF", "AVIX"));
            Part(part);
            m_riff.Close(m_laid.parts.back());
        }
        m_laid.bytes = std::move(m_riff.Bytes());
        return std::move(m_laid);
    }

private:
    /// The first video stream's chunks in a part.
    std::pair<std::size_t, std::size_t> StepsOf(std::size_t part) const {
        const std::size_t frames = m_packets.size();
        // A half-open range, cut off at the number of packets: with 10 packets at 4 a part, part 2
        // gets the steps 8 and 9.
        return {std::min(frames, part * m_perPart), std::min(frames, (part + 1) * m_perPart)};
    }

    // Null means that the stream has no chunk at this step, which happens once the second video
    // has run out. The step must be below the number of packets.
    const Packet* ChunkOf(const Stream& stream, std::size_t step) const {
        switch (stream.kind) {
            case Kind::kVideo: return &m_packets[step];
            case Kind::kSecondVideo:
                return step < m_secondFrames ? &m_layout.secondVideo[step] : nullptr;
            case Kind::kAudio: return &m_tone;
        }
        return nullptr;
    }

    // Looking at a part's first step is enough, because every stream starts at step 0 and has no
    // gaps. With 10 packets at 4 a part and 5 chunks of second video, the first steps are 0, 4 and
    // 8, so that stream is in 2 parts. The result must match the number of entries that PartIndex
    // fills.
    std::size_t PartsWith(const Stream& stream) const {
        std::size_t parts = 0;
        for (std::size_t part = 0; part < m_partCount; ++part) {
            const auto [begin, end] = StepsOf(part);
            if (begin < end && ChunkOf(stream, begin)) ++parts;
        }
        return parts;
    }

    void Headers() {
        const std::size_t list = m_riff.Open("LIST", "hdrl");
        const std::size_t largest = std::max({LargestOf(m_packets), LargestOf(m_layout.secondVideo),
                                              m_layout.audio ? m_tone.data.size() : 0});
        // Microseconds a frame: 30000 / 1001 gives 33367. A rate of zero is stated as zero rather
        // than divided by.
        const std::uint32_t period =
            m_layout.rate > 0 ? std::lround(1e6 * m_layout.scale / m_layout.rate) : 0;
        const double frameRate =
            m_layout.scale > 0 ? static_cast<double>(m_layout.rate) / m_layout.scale : 0;
        const std::uint32_t flags =
            (m_layout.idx1 ? kHasIndex : 0) | (m_streams.size() > 1 ? kInterleaved : 0);
        // OpenDML counts only the frames of the first part here, and all of them in `dmlh`.
        m_laid.mainHeader = m_riff.Chunk(
            "avih", U32(period) + U32(largest * static_cast<std::size_t>(std::ceil(frameRate))) +
                        U32(0) + U32(flags) + U32(StepsOf(0).second) + U32(0) +
                        U32(m_streams.size()) + U32(largest) + U32(m_width) + U32(m_height) +
                        U32(0) + U32(0) + U32(0) + U32(0));
        for (Stream& stream : m_streams) StreamList(stream);
        if (m_layout.openDml) {
            const std::size_t odml = m_riff.Open("LIST", "odml");
            m_riff.Chunk("dmlh", U32(m_packets.size()) + std::string(kMainHeaderFutureBytes, '\0'));
            m_riff.Close(odml);
        }
        m_riff.Close(list);
    }

    void StreamList(Stream& stream) {
        const std::size_t list = m_riff.Open("LIST", "strl");
        if (stream.kind == Kind::kAudio) {
            // The stream header gives this as the rate and the bytes of a sample as the scale,
            // 16000 / 2 = 8000 samples a second, so the stream's length is counted in samples and
            // not in chunks.
            const std::uint32_t byteRate = kSampleRate * kSampleBytes;
            m_riff.Chunk("strh", "auds" + U32(0) + U32(0) + U16(0) + U16(0) + U32(0) +
                                     U32(kSampleBytes) + U32(byteRate) + U32(0) +
                                     U32(m_packets.size() * kSamplesPerChunk) +
                                     U32(m_tone.data.size()) + U32(kUnknownQuality) +
                                     U32(kSampleBytes) + U16(0) + U16(0) + U16(0) + U16(0));
            m_riff.Chunk("strf", U16(1) + U16(1) + U32(kSampleRate) + U32(byteRate) +
                                     U16(kSampleBytes) + U16(8 * kSampleBytes) + U16(0));
        } else {
            const bool first = stream.kind == Kind::kVideo;
            const std::uint32_t width = first ? m_width : 2 * m_width;
            const std::uint32_t height = first ? m_height : 2 * m_height;
            // Bitmap rows are padded to a multiple of four bytes: a width of 50 takes 150 bytes,
            // rounded up to 152.
            const std::size_t rowBytes = (width * 3 + 3) / 4 * 4;
            const std::size_t header = m_riff.Chunk(
                "strh", "vids" + FourCc(m_coding.tag) + U32(0) + U16(0) + U16(0) + U32(0) +
                            U32(first ? m_layout.scale : 1) +
                            U32(first ? m_layout.rate : kSecondVideoRate) +
                            U32(first ? m_layout.start : 0) +
                            U32(first ? m_packets.size() : m_secondFrames) +
                            U32(first ? LargestOf(m_packets) : LargestOf(m_layout.secondVideo)) +
                            U32(kUnknownQuality) + U32(0) + U16(0) + U16(0) +
                            U16(static_cast<std::uint16_t>(width)) +
                            U16(static_cast<std::uint16_t>(height)));
            const std::size_t format =
                m_riff.Chunk("strf", U32(40) + U32(width) + U32(height) + U16(1) + U16(24) +
                                         FourCc(m_coding.tag) + U32(rowBytes * height) + U32(0) +
                                         U32(0) + U32(0) + U32(0));
            if (first) {
                m_laid.streamHeader = header;
                m_laid.streamFormat = format;
            }
        }
        if (m_layout.openDml) {
            // The entries are filled in as the parts' indexes are written.
            const std::size_t entries = PartsWith(stream);
            stream.superIndex =
                m_riff.Chunk("indx", U16(4) + Le(std::uint8_t{0}) + Le(kIndexOfIndexes) +
                                         U32(entries) + stream.code + U32(0) + U32(0) + U32(0) +
                                         std::string(entries * kSuperEntryBytes, '\0'));
            if (stream.kind == Kind::kVideo) m_laid.superIndex = stream.superIndex;
        }
        m_riff.Close(list);
    }

    void Part(std::size_t part) {
        const std::size_t movi = m_riff.Open("LIST", "movi");
        std::vector<Written> written;
        const auto [begin, end] = StepsOf(part);
        for (std::size_t step = begin; step < end; ++step) {
            // The indexes list the chunks inside such a record, not the record itself.
            const std::size_t record = m_layout.recLists ? m_riff.Open("LIST", "rec ") : kNowhere;
            // The first video chunk, then the sound that goes with it, then the other video.
            for (const Kind kind : {Kind::kVideo, Kind::kAudio, Kind::kSecondVideo}) {
                for (const Stream& stream : m_streams) {
                    const Packet* packet = stream.kind == kind ? ChunkOf(stream, step) : nullptr;
                    if (!packet) continue;
                    const std::size_t head = m_riff.Chunk(stream.code, packet->data);
                    const std::size_t size = packet->data.size();
                    // An empty chunk, a frame left out, is never marked as a keyframe, whatever
                    // its packet says.
                    written.push_back({&stream, head, size, packet->key && size > 0});
                    if (kind == Kind::kVideo) m_laid.video.push_back({head, size});
                }
            }
            if (record != kNowhere) m_riff.Close(record);
            // Steps count through the whole file, not from the start of each part, so junk follows
            // steps 4, 9, 14 and so on. It comes after the record is closed and thus stands
            // outside it.
            if (m_layout.junk && step % kJunkEvery == kJunkEvery - 1) {
                m_riff.Chunk("JUNK", std::string(kJunkBytes, '\0'));
            }
        }
        // The stream indexes must be written before the movi list is closed, as they belong inside
        // it; `idx1` comes after it.
        if (m_layout.openDml) {
            for (Stream& stream : m_streams) PartIndex(stream, written, movi);
        }
        m_riff.Close(movi);
        if (part == 0 && m_layout.idx1) ClosingIndex(written, movi);
    }

    /// The stream's `ix##` chunk for the part, and its entry in the stream's super index.
    void PartIndex(Stream& stream, const std::vector<Written>& written, std::size_t movi) {
        std::string entries;
        std::size_t count = 0;
        for (const Written& chunk : written) {
            if (chunk.stream != &stream) continue;
            // Offsets here lead to a chunk's data, not its head, and count from the movi list's
            // head, which the index states as its base. The first chunk of a plain list, at movi +
            // 12, is listed as 20.
            entries += U32(chunk.head + kHeadBytes - movi) +
                       U32(chunk.size | (chunk.key ? 0 : kNotKeyframe));
            ++count;
        }
        // A stream without chunks in this part gets no index and uses up no super index entry, in
        // step with PartsWith.
        if (count == 0) return;
        const std::string data = U16(2) + Le(std::uint8_t{0}) + Le(kIndexOfChunks) + U32(count) +
                                 stream.code + U64(movi) + U32(0) + entries;
        const std::size_t head = m_riff.Chunk("ix" + stream.code.substr(0, 2), data);
        if (stream.kind == Kind::kVideo) m_laid.partIndexes.push_back(head);
        const std::size_t duration = stream.kind == Kind::kAudio ? count * kSamplesPerChunk : count;
        // The entry gives the index chunk's absolute offset, its size with the head, and its
        // duration, in samples for sound and in frames for video. The second entry lands 8 + 24 +
        // 16 = 48 bytes after the head of `indx`.
        m_riff.Set(stream.superIndex + kHeadBytes + kIndexHeaderBytes +
                       kSuperEntryBytes * stream.superEntries++,
                   U64(head) + U32(kHeadBytes + data.size()) + U32(duration));
    }

    void ClosingIndex(const std::vector<Written>& written, std::size_t movi) {
        // Unlike the stream indexes, `idx1` leads to chunk heads. Counted from the movi code, 8
        // bytes into the list, the first chunk of a plain list is at 4.
        const std::size_t base = m_layout.idx1FromFileStart ? 0 : movi + kHeadBytes;
        std::string entries;
        for (const Written& chunk : written) {
            entries += chunk.stream->code + U32(chunk.key ? kKeyframe : 0) +
                       U32(chunk.head - base) + U32(chunk.size);
        }
        m_laid.idx1 = m_riff.Chunk("idx1", entries);
    }

    // The layer keeps references to its arguments, so they must outlive it.
    const Coding& m_coding;
    const std::vector<Packet>& m_packets;
    const Layout& m_layout;
    const std::size_t m_secondFrames;
    const std::size_t m_perPart;
    // Computed from m_perPart, so it has to be declared after it: members are initialised in the
    // order of declaration.
    const std::size_t m_partCount;
    const std::uint32_t m_width;
    const std::uint32_t m_height;
    const Packet m_tone;
    std::vector<Stream> m_streams;
    Riff m_riff;
    LaidFile m_laid;
};

}  // namespace

std::vector<Packet> Packets(const Coding& coding, int count) {
    std::vector<Packet> packets;
    if (coding.encoder.empty()) {
        for (int i = 0; i < count; ++i) packets.push_back({Bitmap(i), true});
        return packets;
    }
    EncodePictures(
        coding, count, [](const AVCodecContext&) {},
        [&packets](AVPacket& packet) {
            // The bytes are copied into a string of their own, so the packets stay valid after the
            // encoder is done with its buffer.
            packets.push_back({std::string(reinterpret_cast<const char*>(packet.data),
                                           static_cast<std::size_t>(packet.size)),
                               (packet.flags & AV_PKT_FLAG_KEY) != 0});
        });
    return packets;
}

// Finds the last part that begins before the chunk, relying on parts being in file order. With
// parts at 0 and 5000, a chunk at 6000 is in part 1. A chunk number out of range throws
// std::out_of_range.
std::size_t PartOf(const LaidFile& file, int chunk) {
    const std::size_t head = file.video.at(chunk).offset;
    std::size_t part = 0;
    while (part + 1 < file.parts.size() && file.parts[part + 1] < head) ++part;
    return part;
}

std::size_t Head(const LaidFile& file, int chunk) {
    return file.video.at(chunk).offset;
}

// With a fraction of 3, a chunk of 90 bytes gives the place 8 + 30 bytes after its head. The
// fraction must not be zero, and 1 gives the end of the data, no longer inside it. For an empty
// chunk it is the place just after the head.
std::size_t Inside(const LaidFile& file, int chunk, std::size_t fraction) {
    return Head(file, chunk) + kHeadBytes + file.video.at(chunk).size / fraction;
}

LaidFile Lay(const Coding& coding, const std::vector<Packet>& packets, const Layout& layout) {
    return Layer(coding, packets, layout).Lay();
}

}  // namespace test_videos
