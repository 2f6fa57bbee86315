#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "imports/reelkin/avi_index.h"
#include "imports/reelkin/avi_scanner.h"

/// What gave a slot its chunk.
enum class AviSlotReason {
    Matched,     ///< A chunk found on its place: code and size agree, and it stands as moved as
                 ///< the chunks around it.
    Lost,        ///< A place whose chunk was not found: it shows the previous picture.
    Counted,     ///< A frame that the super index counts before a part, not found.
    Unindexed,   ///< A chunk walked to intact between the last place taken and the next, or after
                 ///< the last: the index leaves it out.
    Held,        ///< A chunk walked to intact that no place took, given for the places that the
                 ///< next chunk placed passed, whose entries may be damaged.
    NoIndex,     ///< A chunk where no place tells.
    JudgedLost,  ///< A destroyed stretch where no place tells, judged to have held a chunk.
};

/// Its name, as `read-video --why` prints it.
const char* AviSlotReasonName(AviSlotReason reason);

/// A slot of the video stream: where its chunk's data lie, and why. Size 0 for a frame left out,
/// and for a chunk that is known to have stood there but whose head or data were lost.
struct VideoChunk {
    std::uint64_t data = 0;
    std::uint32_t size = 0;
    AviSlotReason reason = AviSlotReason::NoIndex;
    /// The index place that gave it, or -1.
    std::int64_t place = -1;
    /// Where the head of the chunk found for it begins, or -1.
    std::int64_t head = -1;
    /// How far that chunk stands from where its place states, in bytes.
    std::int64_t shift = 0;
};

/// Gives each slot of the video stream its chunk, from the chunks that the scanner finds, placed
/// on the places that the indexes list.
///
/// Where an index covers a stretch of the file, slots come from its places alone: each place gives
/// at most one slot, places are taken in increasing order, and a chunk is placed on one only where
/// an entry of it has the chunk's code and size and its place agrees with the chunk's, moved by
/// the shift that the chunks placed before and after it share. So copies, foreign bytes, false
/// heads and stray bytes give no slot, and a place whose chunk was lost gives one that shows the
/// previous picture. Where no index covers the chunks, each video chunk found gives a slot, and
/// each destroyed stretch that the scanner judged to be one.
class AviAligner {
public:
    /// The index must outlive the aligner.
    AviAligner(const AviIndex& index, const AviVideoStream& stream);

    /// Takes what the scanner found next, in the file's order; nothing once it has found all.
    void Push(const std::optional<AviScannedChunk>& found);
    /// The next slot, once it is decided.
    std::optional<VideoChunk> Pop();

private:
    void Decide(const AviScannedChunk& chunk);
    void Place(const AviScannedChunk& chunk);
    /// Whether `chunk`, taken to hold `size` bytes, goes on `place`, moved by `shift`, where
    /// `next` is the first place that the last chunk placed leaves.
    bool Fits(const AviScannedChunk& chunk, std::size_t place, std::int64_t shift, std::size_t next,
              std::uint32_t size) const;
    /// Whether the chunks found after the one being decided go on the places after `place` as they
    /// would after a chunk of `size` bytes placed there, moved by `shift`.
    bool Confirmed(std::size_t place, std::uint32_t size, std::int64_t shift) const;
    /// Whether just the chunks that the places in [next, place) list were lost, without a trace,
    /// to move the chunks after them by `shift`.
    bool LostWhole(std::size_t next, std::size_t place, std::int64_t shift) const;
    void Match(const AviScannedChunk& chunk, std::size_t place, std::int64_t shift,
               std::uint32_t size);
    /// An index chunk found where it was stated, moved: the places before it are all passed.
    void Anchor(std::size_t indexChunk, std::uint64_t found);
    /// Whether `head` lies where the places that the last chunk placed was among still stand.
    bool Covered(std::uint64_t head) const;
    /// Where no place tells: a video chunk gives a slot, a destroyed stretch once a video chunk
    /// that no place tells either follows.
    void Unaligned(const AviScannedChunk& chunk);
    /// Gives the chunks held where they are as many as the places [from, to) passed or stand
    /// before `until`, and what is left to give of the `lost` chunks of those.
    std::size_t GiveHeld(std::size_t lost, std::size_t from, std::size_t to, std::uint64_t until);
    void GiveLost(std::size_t count, AviSlotReason reason = AviSlotReason::Lost);
    void Give(const AviScannedChunk& chunk, AviSlotReason reason);
    void Give(const VideoChunk& chunk);
    /// How many places of the video stream [from, to) holds.
    std::size_t VideoPlaces(std::size_t from, std::size_t to) const;
    /// The first place at or after where a chunk of `size` bytes placed on `place` ends.
    std::size_t After(std::size_t place, std::uint32_t size) const;

    const AviIndex& m_index;
    const std::vector<AviIndexPlace>& m_places;
    /// For each index chunk's part, where its places end as stated: the last one's head and data.
    std::vector<std::uint64_t> m_segmentEnds;
    /// How many places of the video stream stand before each place.
    std::vector<std::size_t> m_videoBefore;
    /// Where the video stream's index chunk of each part was stated, and how many frames the super
    /// index states for the parts before it.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_parts;
    /// Where the super index states that the video's index chunk of each part begins.
    std::vector<std::uint64_t> m_partEnds;

    /// What the scanner found and is still to be decided, the next first, and whether it has found
    /// all.
    std::deque<AviScannedChunk> m_ahead;
    bool m_ended = false;
    /// Slots decided, each as many times as it stands; lost chunks come in runs.
    std::deque<std::pair<VideoChunk, std::size_t>> m_slots;
    std::size_t m_given = 0;

    /// The places before `m_next` are passed. The stated places of the chunks are moved by
    /// `m_shift` from where they stand; `m_lastEnd` is where the last one placed ends as stated.
    std::size_t m_next = 0;
    std::int64_t m_shift = 0;
    std::uint64_t m_lastEnd = 0;
    /// Whether the last chunk of a stream was placed on a place, and that place's index chunk.
    bool m_synced = false;
    std::size_t m_segment = 0;
    /// Whether the walk has not broken since then, and the video chunks found soundly since that
    /// no place took.
    bool m_chained = false;
    std::vector<VideoChunk> m_held;
    /// Where the last chunk held ends, as stated.
    std::uint64_t m_heldEnd = 0;
    /// Slots given since, where no place told, and destroyed stretches not yet given one.
    std::size_t m_unaligned = 0;
    std::size_t m_pendingLost = 0;
};
