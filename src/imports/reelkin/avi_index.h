#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"

/// How far bytes lost or added before a place are taken to move it at the most.
constexpr std::uint64_t kAviMostMovedBytes = 8 << 20;

/// A chunk that an index lists: where its head begins as the index states it, its code and the
/// size of its data.
struct AviIndexEntry {
    std::uint64_t head = 0;
    std::uint32_t code = 0;
    std::uint32_t size = 0;
};

/// An index chunk of the file: where the headers or the lists before it state that it begins,
/// and where it was found. Bytes lost or added before it set the two apart.
struct AviIndexChunk {
    std::uint64_t stated = 0;
    std::uint64_t found = 0;
};

/// What the file's indexes (the closing `idx1` and the OpenDML `ix##` chunks) say, in the order
/// of the places that they state. Nothing is checked against the chunks themselves: an index is
/// only a place to look, two indexes may say different things of one place, and bytes lost or
/// added move every chunk after them away from what the indexes state.
class AviIndex {
public:
    using Entries = std::vector<AviIndexEntry>;

    AviIndex() = default;
    AviIndex(Entries entries, std::vector<AviIndexChunk> chunks, const AviVideoStream& stream);

    bool Empty() const { return m_entries.empty(); }
    const Entries& All() const { return m_entries; }

    /// The entries stated at `head`, and the first stated after it.
    std::pair<Entries::const_iterator, Entries::const_iterator> At(std::uint64_t head) const;
    Entries::const_iterator After(std::uint64_t head) const;

    /// How many chunks of the video stream the indexes list, in all and before `head`. Entries of
    /// one place count once.
    std::size_t VideoChunks() const { return m_videoHeads.size(); }
    std::size_t VideoBefore(std::uint64_t head) const;
    bool IsVideo(const AviIndexEntry& entry) const;

    /// Up to `most` entries of chunks of `code` with `size` bytes of data stated after `after`,
    /// the nearest to `near` first.
    std::vector<Entries::const_iterator> Like(std::uint32_t code, std::uint32_t size,
                                              std::uint64_t near, std::uint64_t after,
                                              std::size_t most) const;

    /// Whether `head` lies among the places that the entries state, give or take `margin`.
    bool Covers(std::uint64_t head, std::uint64_t margin) const;

    const std::vector<AviIndexChunk>& Chunks() const { return m_chunks; }
    /// Where the index chunk found at `found` was stated to begin; nothing for another place.
    std::optional<std::uint64_t> StatedPlaceOf(std::uint64_t found) const;

private:
    Entries m_entries;
    std::vector<std::uint64_t> m_videoHeads;
    /// Positions in `m_entries`, in the order of code, size and place.
    std::vector<std::size_t> m_bySize;
    std::vector<AviIndexChunk> m_chunks;
    std::uint32_t m_compressedCode = 0;
    std::uint32_t m_bitmapCode = 0;
};

/// Reads every index of the file. An index chunk is looked for near where it was stated to
/// begin when it is not there.
AviIndex ReadAviIndex(AviFile& file, const AviVideoStream& stream);
