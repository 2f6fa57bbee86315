#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "imports/reelkin/avi_index.h"
#include "imports/reelkin/avi_scanner.h"

/// What gave a slot its chunk.
enum class AviSlotReason {
    Matched,     ///< A chunk found on its place: code and size agree.
    Repaired,    ///< A chunk found on its place where its code or its size, or the entry's, is
                 ///< damaged; the chunks around it stand as far moved.
    Lost,        ///< A place whose chunk was not found: it shows the previous picture.
    Unresolved,  ///< A place among damage that no alignment within bounds explains.
    Unindexed,   ///< A chunk that stands between places, as far moved as those around it: the
                 ///< index leaves it out.
    NoIndex,     ///< A chunk where no index lists the chunks.
    JudgedLost,  ///< A destroyed stretch where no index lists the chunks, judged to have held one.
    Counted,     ///< A frame that the super index counts in a part whose places were not found.
    Held,        ///< A chunk walked to intact that no place took, given for the places that the
                 ///< next chunk placed passed, as many: their entries are damaged.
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
    /// How far the chunk stands from where its place states, in bytes.
    std::int64_t shift = 0;
};

/// Gives each slot of the video stream its chunk, from the chunks that the scanner finds and the
/// places that the indexes list.
///
/// Where an index covers the chunks, the slots come from the least-cost monotone alignment of the
/// two sequences: a chunk on a place whose code and size agree costs nothing where it stands as
/// far moved as the chunk before it, and a change of that shift, a place without a chunk and a
/// chunk without a place each cost something. The alignment is followed chunk by chunk while they
/// agree, and computed anew only in a window around each break, up to a run of chunks that agree
/// again; so an intact file costs linear time, each damage a bounded amount, and damages compose.
/// Where no index covers the chunks, each video chunk found gives a slot, and each destroyed
/// stretch that the scanner judged to be one.
class AviAligner {
public:
    /// Gives what the scanner found next, in the file's order; nothing once it has found all.
    using Source = std::function<std::optional<AviScannedChunk>()>;

    /// The index must outlive the aligner.
    AviAligner(const AviIndex& index, const AviVideoStream& stream, Source source);

    /// The next slot; nothing after the last.
    std::optional<VideoChunk> Next();

private:
    /// A place of the indexes, or an index chunk where it was stated to stand, in stated order.
    /// Of 8 bytes, as there are as many as the indexes list places; where it stands is its
    /// place's or its index chunk's.
    struct Stop {
        /// Its head and the data that its entries state, the largest.
        std::uint32_t bytes = 0;
        /// Its place, or for an index chunk its number in `AviIndex::Chunks()`.
        std::uint32_t item : 30 = 0;
        std::uint32_t indexChunk : 1 = 0;
        std::uint32_t video : 1 = 0;
    };
    /// Where the stop's head is stated.
    std::uint64_t HeadOf(const Stop& stop) const {
        return stop.indexChunk ? m_index.Chunks()[stop.item].stated
                               : m_index.Places()[stop.item].head;
    }
    /// So many places at the most are stops.
    static constexpr std::size_t kMostStops = (std::size_t{1} << 30) - 1;
    enum class Fit { None, Repaired, Full };
    /// A chunk found that may stand on a stop.
    struct Pair {
        std::size_t stop;
        std::size_t chunk;
        std::int64_t shift;
        Fit fit;
        std::int64_t cost = 0;
        std::ptrdiff_t before = -1;
    };

    /// Decides what the next chunk found gives.
    void Step();
    /// Decides the chunks from the next on by an alignment in a window; false where the window
    /// must grow and can.
    bool Align(std::size_t window);
    bool Fetch(std::size_t count);

    Fit FitOf(std::size_t stop, const AviScannedChunk& chunk) const;
    /// What losing the stops before `stop` costs: each place, not the index chunks.
    std::int64_t LostBefore(std::size_t stop) const;
    /// The part that the stop belongs to: the places after the index chunk before, and the next
    /// index chunk.
    std::size_t PartOf(std::size_t stop) const;
    /// What stands between the stop and the one before as stated, other than chunks: the heads of
    /// lists, a few bytes.
    std::int64_t StatedGap(std::size_t stop) const;
    /// The stop whose head is `head`, from `from` on; `m_stops.size()` where none is.
    std::size_t StopAt(std::int64_t head, std::size_t from) const;
    /// The first stop from `from` on whose head is at or after `head`.
    std::size_t FirstStopFrom(std::int64_t head, std::size_t from) const;
    std::vector<Pair> Pairs(std::size_t chunks) const;
    /// What a change of shift into the pair costs for the bytes lost or added that neither the
    /// places passed nor the chunks walked past account for.
    std::int64_t UnexplainedCost(const Pair& pair, std::int64_t statedStart,
                                 std::int64_t foundStart) const;
    /// What leaving the chunk without a place costs.
    std::int64_t UnplacedCost(const AviScannedChunk& chunk) const;
    /// Where in the chain of pairs that the alignment chose the first run of chunks that agree
    /// begins; the chain's size where none does.
    std::size_t FirstRun(const std::vector<Pair>& chain, std::size_t chunks) const;
    void Cost(std::vector<Pair>& pairs) const;

    /// Where an index part covers the stated place `head`.
    bool Covered(std::int64_t head) const;
    /// Whether `head` lies in the header of a part index that the super index lists.
    bool InPartIndexHeader(std::int64_t head) const;
    /// Whether a chunk at the stated place `head` stands between places, touching none.
    bool BetweenPlaces(std::int64_t head, std::uint32_t size) const;

    /// Takes the pair as decided: the places passed are lost, the chunk goes on its stop.
    void Take(const Pair& pair);
    /// The chunk at `position` of those ahead, which no place takes, between the last chunk placed
    /// and a next one at `nextShift`.
    void Leave(std::size_t position, std::optional<std::int64_t> nextShift);
    /// The video places in [from, to) give lost slots.
    void Pass(std::size_t from, std::size_t to, AviSlotReason reason,
              std::pair<std::int64_t, std::int64_t> next = {});
    /// Whether passing the stop gives a lost slot, the chunk placed next standing at `next`.
    bool GivesLostSlot(std::size_t stop, std::pair<std::int64_t, std::int64_t> next) const;
    /// Where the chunk's head and end stand as stated, moved by `shift`.
    std::pair<std::int64_t, std::int64_t> StatedExtent(const AviScannedChunk& chunk,
                                                       std::int64_t shift) const;
    void Emit(const VideoChunk& slot, std::size_t repeats = 1);
    /// Where the super index states how many frames came before the part of the pair's stop, the
    /// slots given where no index told are made as many, as far as their bytes can hold frames.
    void Count(const Pair& pair);
    void Flush();
    VideoChunk SlotOf(const AviScannedChunk& chunk, AviSlotReason reason) const;

    const AviIndex& m_index;
    Source m_source;
    std::vector<Stop> m_stops;
    /// For each part, where its first place begins and its last ends, as stated; and how many
    /// frames the super index states before it, where it does.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_parts;
    std::vector<std::optional<std::uint64_t>> m_framesBefore;
    std::vector<std::size_t> m_partFirstStop;
    /// Where the super index states that each part index begins, in order.
    std::vector<std::int64_t> m_partIndexes;
    /// How many video places stand before each stop.
    std::vector<std::uint32_t> m_videoBefore;
    /// The stop of each index chunk; `kNoStop` where it has none.
    static constexpr std::uint32_t kNoStop = UINT32_MAX;
    std::vector<std::uint32_t> m_stopOfIndexChunk;
    /// The fewest bytes that a video place holds, its head included, and what half of them hold
    /// at most.
    std::uint64_t m_smallestBytes = 0;
    std::uint64_t m_typicalBytes = 0;
    bool m_counted = false;

    /// What the scanner found and is still to be decided, the next first.
    std::deque<AviScannedChunk> m_ahead;
    bool m_ended = false;
    /// The chunk decided last.
    std::optional<AviScannedChunk> m_previous;

    /// The stops before `m_next` are passed; the last chunk placed stands `m_shift` from its
    /// place, and ends at `m_lastEnd` as found.
    std::size_t m_next = 0;
    std::int64_t m_shift = 0;
    bool m_synced = false;
    std::uint64_t m_lastEnd = 0;
    /// Whether the walk broke since the last chunk placed.
    bool m_brokenSinceTaken = false;
    /// Where the last chunk given a slot stands as stated.
    std::pair<std::int64_t, std::int64_t> m_lastGiven;
    /// Video chunks walked to intact since the last chunk placed that no place took.
    std::vector<VideoChunk> m_held;

    /// Slots decided, each as many times as it stands; lost ones come in runs.
    std::deque<std::pair<VideoChunk, std::size_t>> m_slots;
    std::uint64_t m_given = 0;
    /// Slots given where no index told, held while a later part's count may still set them right,
    /// and the bytes between the chunks found among them.
    std::deque<VideoChunk> m_uncounted;
    std::uint64_t m_uncountedGap = 0;
    /// The shift where the first of them was given.
    std::int64_t m_uncountedShift = 0;
    /// Whether the last window found no run of agreeing chunks: the next begins as wide, and the
    /// places that the next chunk placed passes are unresolved.
    bool m_wideWindow = false;
    bool m_unresolved = false;
};
