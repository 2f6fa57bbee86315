#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "imports/reelkin/avi_header.h"
#include "imports/reelkin/avi_heads.h"

/// Where no index tells how many chunks a stretch that cannot be walked held, judges whether it
/// held one of the video stream's chunks, from what still shows in its head and data and from the
/// chunks of the streams that were walked before it.
class AviLostChunks {
public:
    using Head = AviHeads::Head;

    /// The heads and the stream must outlive the judgement.
    AviLostChunks(AviHeads& heads, const AviVideoStream& stream)
        : m_heads(heads), m_stream(stream) {}

    /// Learns from a chunk of a stream that was taken; `intact` where it was walked to and from.
    void Took(const Head& head, bool intact);
    /// Whether the destroyed head at `head`, before the next plausible one at `next`, was one of
    /// the stream's chunks: something of its head or data still says so. After a part's movi
    /// list, only indexes stand.
    bool WasVideoChunk(const Head& head, std::uint64_t next, bool afterMovi);

private:
    /// How the stream's chunks begin: what the first data of the last intact ones, or of those
    /// from `next` on, have in common.
    std::string CommonStart(std::uint64_t next);
    /// Whether [begin, end) holds `length` bytes added: zeros, or a copy of bytes before them.
    bool BytesAdded(std::uint64_t begin, std::uint64_t end, std::uint64_t length);
    /// Whether the data after a destroyed head are those of an `ix##` chunk.
    bool HoldsPartIndex(const Head& head);
    /// Whether a destroyed head was more likely one of the stream read than another stream's.
    bool LikelyVideo(std::uint32_t code) const;
    /// Whether the bytes from `at` on begin with `bytes`.
    bool Begins(std::uint64_t at, const std::string& bytes);

    AviHeads& m_heads;
    const AviVideoStream& m_stream;
    /// The first data of the last intact video chunks, and their sizes; the sizes of the other
    /// streams' last intact chunks; where the data of the last chunk taken begin.
    std::deque<std::string> m_starts;
    std::deque<std::uint32_t> m_sizes;
    std::deque<std::uint32_t> m_otherSizes;
    std::uint64_t m_lastTaken = 0;
};
