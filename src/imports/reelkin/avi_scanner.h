#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"
#include "imports/reelkin/avi_heads.h"
#include "imports/reelkin/avi_index.h"
#include "imports/reelkin/avi_lost_chunks.h"

/// What the scanner finds: a chunk of a stream or an index chunk, as its head states it, or a
/// destroyed stretch that was most likely one of the video stream's chunks.
struct AviScannedChunk {
    enum class Kind {
        Video,  ///< A chunk of the video stream read.
        Other,  ///< Another stream's chunk.
        Index,  ///< An `idx1` or `ix##` chunk.
        Lost,   ///< A destroyed stretch that held a video chunk; no data.
    };
    Kind kind = Kind::Video;
    std::uint64_t head = 0;
    std::uint32_t code = 0;
    std::uint32_t size = 0;
    /// Where the data that belong to it end: where its size says, or where the next chunk begins
    /// when that is nearer.
    std::uint64_t dataEnd = 0;
    /// Whether a stretch that could not be walked stands between it and what was found before.
    bool afterBreak = false;

    std::uint64_t Data() const { return head + avi::kHeadBytes; }
};

/// One forward pass over the file's RIFF structure, every RIFF part, movi list and `rec ` list,
/// that gives the chunks it finds in the order in which they stand.
///
/// It trusts a chunk whose head is plausible, whose data lie within its list and the file, and
/// that is followed by another plausible head. Where it cannot go on, it looks forward for the
/// nearest plausible head; a chunk cut short there keeps its data up to it. Lists are walked with
/// a stack of capped depth. What it reads far ahead, to judge a head, or back, for copies of what
/// it has passed where no index tells them, is bounded by the bytes walked.
class AviScanner {
public:
    /// The file must outlive the scanner.
    AviScanner(AviFile& file, const AviVideoStream& stream);
    /// What judges the heads holds on to the stream that the scanner holds.
    AviScanner(const AviScanner&) = delete;
    AviScanner& operator=(const AviScanner&) = delete;

    /// The stream as the scanner found it: where the first movi list stands once its head was
    /// found destroyed.
    const AviVideoStream& Stream() const { return m_stream; }
    /// A chunk that the index lists is where the walk goes on, also where what follows it is
    /// damaged. It must outlive the scanner.
    void SetIndex(const AviIndex* index) { m_index = index; }

    /// Nothing after the last chunk, also where the file is cut.
    std::optional<AviScannedChunk> Next();

private:
    using Head = AviHeads::Head;
    using Kind = AviHeads::Kind;

    /// Whether a chunk of an unknown kind is a list whose code is damaged: a list's type and then
    /// an intact chunk of a stream or list begin its data.
    bool HoldsChunks(const Head& head);
    void Enter(const Head& list);
    /// Goes on at `next` after the chunk at `head`.
    void Pass(const Head& head, std::uint64_t next);

    /// Goes on after the chunk at `head`, which cannot be trusted as it is.
    void Recover(const Head& head);
    /// The first intact head from `from` on, of any chunk or only of a stream's chunk, that
    /// begins before `until`. After a closing index, also the first of a run of a stream's chunks,
    /// which begins a part whose heads are destroyed.
    std::optional<std::uint64_t> NextIntactHead(std::uint64_t from, bool ofAStream = false,
                                                std::uint64_t until = UINT64_MAX);
    /// Whether another head follows a few stray bytes after the chunk.
    bool FollowedNearly(const Head& head);
    /// Whether the head at `at` is more likely an entry of a closing index.
    bool LikeIdx1Entry(std::uint64_t at);
    /// Whether a run of whole chunks of the streams begins at `at`.
    bool RunOfChunksAt(std::uint64_t at);
    /// Whether the walk has passed a closing index, or the movi list of its part.
    bool AfterMovi(std::uint64_t at) const;
    /// Where the walk begins when the first movi list was not where the headers end.
    void FindFirstList();
    /// Walks on as in a part of its own, whose heads were destroyed.
    void BeginPart();

    /// Gives the chunk at `head`, with its data up to `dataEnd`; `intact` where it was walked to
    /// and from.
    void Take(const Head& head, std::uint64_t dataEnd, bool intact);
    void Give(AviScannedChunk::Kind kind, const Head& head, std::uint64_t dataEnd);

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
    /// Whether [begin, end) lies in the second copy of a stretch written twice.
    bool InCopy(std::uint64_t begin, std::uint64_t end) const;

    AviVideoStream m_stream;
    AviHeads m_heads;
    /// Judges the stretches that cannot be walked where no index tells what they held.
    AviLostChunks m_lost;
    const AviIndex* m_index = nullptr;
    std::uint64_t m_at = 0;
    /// Where the lists that the walk is in end, the innermost last.
    std::vector<std::uint64_t> m_listEnds;
    bool m_done = false;
    /// Where the movi list of the part that the walk is in ends; 0 where that is not known.
    std::uint64_t m_moviEnd = 0;
    /// Whether the walk has passed a stretch that it could not walk since it gave a chunk.
    bool m_broken = false;
    /// Chunks found and not yet given.
    std::deque<AviScannedChunk> m_found;

    /// The heads of the last chunks and lists taken, oldest first, and the second copy of a
    /// stretch written twice that the walk is in.
    std::deque<Head> m_recent;
    Copy m_copy;
};
