#pragma once

#include <cstdint>
#include <optional>
#include <utility>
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

/// A place where the indexes list a chunk: one or more entries of one stated head. A place counts
/// once, whatever its entries say. There is one for each chunk that an index lists, so it is kept
/// small.
struct AviIndexPlace {
    std::uint64_t head = 0;
    /// Its entries, [first, last) of `AviIndex::Entries()`.
    std::uint32_t first = 0;
    std::uint32_t last : 30 = 0;
    /// Whether an entry names a chunk of the video stream, and whether one names another stream's.
    bool video : 1 = false;
    bool otherStream : 1 = false;
};

/// An index chunk of the file: where the headers or the lists before it state that it begins,
/// and where it was found. Bytes lost or added before it set the two apart.
struct AviIndexChunk {
    std::uint64_t stated = 0;
    std::uint64_t found = 0;
    /// For the video stream's `ix##` chunk of a part: how many frames the super index states for
    /// the parts before it, where it states them all.
    std::optional<std::uint64_t> framesBefore;
    /// Whether where it was stated tells how far bytes lost or added before it moved the chunks
    /// that it lists.
    bool anchors = true;
};

/// What the file's indexes (the closing `idx1` and the OpenDML `ix##` chunks) say, in the order
/// of the places that they state. Nothing is checked against the chunks here, except that an
/// index chunk whose entries cannot be a file's is left out: entries are only places to look,
/// two indexes may say different things of one place, and bytes lost or added move every chunk
/// after them away from what the indexes state.
class AviIndex {
public:
    /// No index keeps more entries than a place can count.
    static constexpr std::size_t kMostEntries = (std::size_t{1} << 30) - 1;

    AviIndex() = default;
    /// Each entry is kept once, in the order of head, code and size; beyond `kMostEntries`, the
    /// entries of the last places are left out.
    AviIndex(std::vector<AviIndexEntry> entries, std::vector<AviIndexChunk> chunks,
             const AviVideoStream& stream);

    bool Empty() const { return m_places.empty(); }
    /// How many places of the video stream the indexes list.
    std::size_t VideoChunks() const { return m_videoPlaces; }
    const std::vector<AviIndexEntry>& Entries() const { return m_entries; }
    const std::vector<AviIndexPlace>& Places() const { return m_places; }
    /// In the order of their stated places.
    const std::vector<AviIndexChunk>& Chunks() const { return m_chunks; }

    /// The first place from `from` on whose head is at or after `head`.
    std::size_t FirstAtOrAfter(std::uint64_t head, std::size_t from = 0) const;
    /// Whether an entry of the place names a chunk of `code` with `size` bytes of data.
    bool Lists(std::size_t place, std::uint32_t code, std::uint32_t size) const;
    /// Whether an entry names a chunk of `code` with `size` bytes of data.
    bool ListsAny(std::uint32_t code, std::uint32_t size) const;
    /// Up to `count` places from `from` on with an entry of `code` and `size`, the nearest to
    /// `near` first, no farther from it than `most`.
    std::vector<std::size_t> Like(std::uint32_t code, std::uint32_t size, std::size_t from,
                                  std::uint64_t near, std::uint64_t most, std::size_t count) const;
    /// The index chunk found at `found`.
    std::optional<std::size_t> ChunkFoundAt(std::uint64_t found) const;

private:
    /// The place whose head the entry at `entry` of `m_entries` states.
    std::size_t PlaceOf(std::uint32_t entry) const;

    std::vector<AviIndexEntry> m_entries;
    std::vector<AviIndexPlace> m_places;
    /// Positions in `m_entries` in the order of code, size and head.
    std::vector<std::uint32_t> m_bySize;
    std::vector<AviIndexChunk> m_chunks;
    /// Where each index chunk was found, in order, and its position in `m_chunks`.
    std::vector<std::pair<std::uint64_t, std::size_t>> m_byFound;
    std::size_t m_videoPlaces = 0;
};

/// Reads every index of the file. An index chunk is looked for near where it was stated to
/// begin when it is not there, as long as such searches have read no more than the file holds.
AviIndex ReadAviIndex(AviFile& file, const AviVideoStream& stream);
