#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"
#include "imports/reelkin/avi_index.h"

/// A chunk of the video stream: where its data lie. Size 0 for a frame left out, and for a chunk
/// that is known to have stood there but whose head or data were lost.
struct VideoChunk {
    std::uint64_t data = 0;
    std::uint32_t size = 0;
};

/// Walks the file's own structure, every RIFF part, movi list and `rec ` list, and gives the
/// chunks of one video stream in the order in which they stand, so that frame k is the k-th.
///
/// The walk trusts a chunk whose head is plausible, whose data lie within its list and the file,
/// and that is followed by another plausible head. Where it cannot go on, it goes on at the
/// nearest plausible head; a chunk cut short there keeps its data up to it.
///
/// An index entry is only a place to look: bytes lost or added before a chunk move it away from
/// where the indexes state it, by a shift that the entries after it agree on. Where the chunks
/// that the walk finds stand where the entries say, give or take such a shift, the entries tell
/// how many chunks a damaged stretch held, so that each later chunk keeps its slot; a chunk that
/// the entries place before one already given is a copy, and gives no slot.
class AviChunkWalk {
public:
    /// The file must outlive the walk.
    AviChunkWalk(AviFile& file, const AviVideoStream& stream);

    /// Nothing after the last chunk, also where the file is cut.
    std::optional<VideoChunk> Next();

private:
    enum class Kind {
        Damaged,  ///< No chunk begins like this.
        Video,    ///< A chunk of the stream that is read.
        Other,    ///< A known chunk that holds no frame: another stream's, an index, padding.
        Unknown,  ///< A chunk of a kind this reader does not know, skipped as a whole.
        List,     ///< A RIFF part, a movi list, a `rec ` list or another, whose chunks are walked.
    };

    struct Head {
        std::uint64_t at = 0;
        std::uint32_t code = 0;
        std::uint32_t size = 0;
        Kind kind = Kind::Damaged;
        /// A list's type.
        std::uint32_t type = 0;
        /// False for a stream's chunk larger than any picture needs.
        bool saneSize = true;

        std::uint64_t Data() const { return at + 8; }
        std::uint64_t DataEnd() const { return Data() + size; }
        std::uint64_t End() const { return DataEnd() + size % 2; }
    };

    /// An index entry that lists the chunk at a place, and how far the bytes before have moved
    /// that place from the one that the entry states.
    struct Listed {
        AviIndex::Entries::const_iterator entry;
        std::int64_t shift = 0;
    };

    /// Outside the headers of the next part, after a closing index, only that part may follow;
    /// `afterIndexCounts` false judges the head as if it stood anywhere else.
    Head HeadAt(std::uint64_t at, bool afterIndexCounts = true);
    Kind KindOf(std::uint32_t code) const;
    /// Whether a chunk can begin at `at`, or the file ends there.
    bool CanFollow(std::uint64_t at);
    /// Where the chunk after `head` begins, allowing for a writer that did not pad it.
    std::optional<std::uint64_t> NextAfter(const Head& head);
    /// Whether the head is plausible and its data lie within the file.
    bool Whole(const Head& head) const;
    /// Whether the chunk is whole and another plausible head follows it.
    bool Sound(const Head& head);
    /// Whether a chunk of an unknown kind is a list whose code is damaged: a list's type and then a
    /// plausible chunk of a stream or list begin its data.
    bool HoldsChunks(const Head& head);
    void Enter(const Head& list);
    /// Goes on at `next` after the chunk at `head`.
    void Pass(const Head& head, std::uint64_t next);

    /// Goes on after the chunk at `head`, which cannot be trusted as it is.
    void Recover(const Head& head);
    /// Where the walk goes on after `head`: the nearest plausible head, or a nearer place where an
    /// index lists a chunk whose head stands there.
    std::optional<std::uint64_t> Resync(const Head& head);
    /// The first plausible head from `from` on, of any chunk or only of a stream's chunk, that
    /// begins before `until`. After a closing index, also the first of a run of a stream's chunks,
    /// which begins a part whose heads are destroyed.
    std::optional<std::uint64_t> NextSoundHead(std::uint64_t from, bool ofAStream = false,
                                               std::uint64_t until = UINT64_MAX);
    /// Whether a run of whole chunks of the streams begins at `at`.
    bool RunOfChunksAt(std::uint64_t at);
    /// Where the walk begins when the first movi list was not where the headers end.
    void FindFirstList();
    /// Walks on as in a part of its own, whose heads were destroyed.
    void BeginPart();

    /// Gives the chunk at `head`, with its data up to `dataEnd`, in its slot.
    void Take(const Head& head, std::uint64_t dataEnd, bool sound);
    /// Counts, after an index chunk, the chunks listed before it that the walk has not found.
    void TakeIndex(const Head& head);
    /// The entry that lists the chunk at `head`, where the bytes before it have not moved it, or
    /// an entry after the last chunk taken on whose shift the entries after it agree. A chunk that
    /// is not `sound` may state another size than its entry.
    std::optional<Listed> Locate(const Head& head, bool sound);
    /// Whether the entries between the last chunk taken and `entry` list just what bytes lost
    /// before a sound chunk would move it by `shift`: whole chunks.
    bool LostWhole(AviIndex::Entries::const_iterator entry, std::int64_t shift);
    /// Whether the chunks that the entries after `entry` list stand where they say, moved by
    /// `shift`.
    bool Agrees(AviIndex::Entries::const_iterator entry, std::int64_t shift);
    /// Gives the slots of the chunks that the indexes list between the last chunk taken where the
    /// walk was sound and the place `head` that an index states, moved by `shift`, that the walk
    /// has not found.
    void Place(std::uint64_t head, std::int64_t shift);
    /// A stretch that stands twice, one copy after the other: where the first begins and the
    /// second ends.
    struct Copy {
        std::uint64_t begin = 0;
        std::uint64_t end = 0;
    };
    /// The stretch whose second copy the chunk at `at` begins in: the broken chunk's head, or one
    /// taken before, stands like the one at `at` as far before it as all the bytes between.
    std::optional<Copy> CopyEndingAt(const Head& broken, std::uint64_t at);

    /// Keeps the head of a chunk or list taken, to tell copies of it.
    void Remember(const Head& head);
    void Give(const VideoChunk& chunk, bool sound);
    void GiveLost(std::size_t count);

    /// Whether the destroyed head at `head`, before the next plausible one at `next`, was one of
    /// the stream's chunks: something of its head or data still says so.
    bool WasVideoChunk(const Head& head, std::uint64_t next);
    /// How the stream's chunks begin: what the first data of the last sound ones, or of those from
    /// `next` on, have in common.
    std::string CommonStart(std::uint64_t next);
    /// Whether [begin, end) holds `length` bytes added: zeros, or a copy of bytes before them.
    bool BytesAdded(std::uint64_t begin, std::uint64_t end, std::uint64_t length);
    /// Whether the data after a destroyed head are those of an `ix##` chunk.
    bool HoldsPartIndex(const Head& head);
    bool AllZero(std::uint64_t begin, std::uint64_t end);
    /// Whether a destroyed head was more likely one of the stream read than another stream's.
    bool LikelyVideo(std::uint32_t code) const;

    /// Whether [begin, end) lies in the second copy of a stretch written twice.
    bool InCopy(std::uint64_t begin, std::uint64_t end) const;
    /// Places as the indexes state them, and as they stand, moved by the shift.
    bool HasStated(std::uint64_t actual) const;
    std::uint64_t Actual(std::uint64_t stated) const;
    std::uint64_t Stated(std::uint64_t actual) const;

    AviFile& m_file;
    AviVideoStream m_stream;
    AviIndex m_index;
    std::uint64_t m_at = 0;
    /// Where the lists that the walk is in end, the innermost last.
    std::vector<std::uint64_t> m_listEnds;
    bool m_done = false;
    /// Whether the walk has passed a closing index and not yet entered the next part.
    bool m_afterIndex = false;
    /// Where the movi list of the part that the walk is in ends; 0 where that is not known.
    std::uint64_t m_moviEnd = 0;

    /// Chunks found and not yet given.
    std::deque<VideoChunk> m_found;
    /// How many slots have been given.
    std::size_t m_slots = 0;

    /// How far the bytes lost or added so far move a stated place; where the last chunk taken
    /// where the walk was sound stands as stated, and the slots given by then; whether the walk
    /// has passed a stretch that it could not walk since a chunk was placed.
    std::int64_t m_shift = 0;
    std::uint64_t m_lastStated = 0;
    std::size_t m_slotsThen = 0;
    bool m_broken = false;
    /// Searches for a shift that found none, one after another.
    int m_failedSearches = 0;
    std::uint64_t m_locatedAt = UINT64_MAX;
    std::int64_t m_locatedShift = 0;
    std::optional<Listed> m_located;

    /// The heads of the last chunks and lists taken, oldest first, and the second copy of a
    /// stretch written twice that the walk is in; the first data of the last sound video chunks,
    /// and their sizes.
    std::deque<Head> m_heads;
    Copy m_copy;
    std::deque<std::string> m_starts;
    std::deque<std::uint32_t> m_sizes;
    /// The sizes of the other streams' last sound chunks.
    std::deque<std::uint32_t> m_otherSizes;
    /// Where the data of the last chunk taken begin.
    std::uint64_t m_lastTaken = 0;
};
