#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"

/// A chunk of the video stream: where its data lie. Size 0 for a frame left out, and for a chunk
/// that is known to have stood there but whose head was destroyed.
struct VideoChunk {
    std::uint64_t data = 0;
    std::uint32_t size = 0;
};

/// Walks the file's own structure, every RIFF part, movi list and `rec ` list, and gives the
/// chunks of one video stream in the order in which they stand, so that frame k is the k-th.
///
/// The walk trusts a chunk whose head is plausible, whose data lie within its list and the file,
/// and that is followed by another plausible head. Where it cannot go on, an index entry that
/// agrees with the chunks there tells where the next chunk begins, else the next plausible chunk
/// head does; a destroyed head costs its chunk alone. Indexes are never read otherwise, so that
/// no index can move, lose or repeat a chunk that stands intact.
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

    Head HeadAt(std::uint64_t at);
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

    /// Finds where the walk goes on after the chunk at `head` that cannot be trusted as it is;
    /// gives that chunk if it is whole after all.
    std::optional<VideoChunk> Recover(const Head& head);
    /// The first plausible head from `from` on, of any chunk or only of a stream's chunk, that
    /// begins before `until`.
    std::optional<std::uint64_t> NextSoundHead(std::uint64_t from, bool ofAStream = false,
                                               std::uint64_t until = UINT64_MAX);
    /// Where the walk begins when the first movi list was not where the headers end.
    void FindFirstList();
    /// Whether the data after a destroyed head are those of an `ix##` chunk.
    bool HoldsPartIndex(const Head& head);
    bool AllZero(std::uint64_t begin, std::uint64_t end);
    /// Whether a destroyed head was more likely one of the stream read than another stream's.
    bool LikelyVideo(std::uint32_t code) const;

    AviFile& m_file;
    AviVideoStream m_stream;
    std::uint64_t m_at = 0;
    /// Where the lists that the walk is in end, the innermost last.
    std::vector<std::uint64_t> m_listEnds;
    bool m_done = false;
    /// Whether the walk has passed a closing index and not yet entered the next part.
    bool m_afterIndex = false;
    /// Where the movi list of the part that the walk is in ends; 0 where that is not known.
    std::uint64_t m_moviEnd = 0;
    std::optional<std::vector<AviIndexEntry>> m_index;
};
