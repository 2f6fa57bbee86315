#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"
#include "imports/reelkin/avi_layout.h"

/// Reads the heads of the chunks among a file's movi lists and judges them, for the walk of the
/// chunks and for what it makes of a stretch that it cannot walk.
///
/// Reading is cheap where the file's window holds the bytes: where the walk stands and up to a
/// window ahead. Every other read, far ahead or back behind, costs a call to the system, and is
/// given in proportion to the bytes walked, and a little. Once that is spent, a head that only
/// such a read could tell is taken as one that cannot be told, and a stretch as one that cannot
/// be read back; only the walk's own steps are still read, each of which passes as many bytes.
/// No chunk begins inside a run of zeros: a search passes a long one in large blocks outside the
/// window, and reads none that it found before again.
class AviHeads {
public:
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

        std::uint64_t Data() const { return at + avi::kHeadBytes; }
        std::uint64_t DataEnd() const { return Data() + size; }
        std::uint64_t End() const { return at + avi::kHeadBytes + avi::Padded(size); }
    };

    /// The file must outlive the reader, and so must the stream, whose streams' types tell the
    /// kinds of codes.
    AviHeads(AviFile& file, const AviVideoStream& stream);

    std::uint64_t FileSize() const { return m_file.Size(); }

    Kind KindOf(std::uint32_t code) const;

    /// After a closing index, only the next part may follow: a stream's chunk there is damaged.
    void SetAfterIndex(bool afterIndex) { m_afterIndex = afterIndex; }
    bool AfterIndex() const { return m_afterIndex; }

    /// The head where the walk stands. What follows it is then read through the window, unless
    /// the walk came there over more than the window holds.
    Head Stand(std::uint64_t at);
    /// The head at `at`, judged where the walk stands; a damaged one where it cannot be read.
    Head At(std::uint64_t at);
    /// The head at `at` as if it stood anywhere, also after a closing index.
    Head AtAnyPlace(std::uint64_t at);

    /// Whether the head is plausible and its data lie within the file.
    bool Whole(const Head& head) const;
    /// Where the chunk after `head` begins, also where a writer left out the pad byte of an odd
    /// size; nothing where no chunk can begin there.
    std::optional<std::uint64_t> NextAfter(const Head& head);
    /// The same for the head where the walk stands, whose next head is read however far it is:
    /// each step passes as many bytes.
    std::optional<std::uint64_t> Step(const Head& head);
    /// Whether the chunk is whole and another plausible head follows it. A list is intact where it
    /// is of a type that holds chunks.
    bool Intact(const Head& head);
    /// Whether a chunk can begin at one of the `count` places from `from` on, read at once, or
    /// the file ends there.
    bool AnyCanFollow(std::uint64_t from, std::uint64_t count);

    /// Whether a head at `at` may still be read: where the window holds it, or while what may be
    /// read apart from it is not spent.
    bool MayReadHead(std::uint64_t at) const { return MayRead(at, avi::kListHeadBytes); }
    /// Up to `count` bytes from `at` on, read back or far ahead: nothing where that would pass
    /// what may still be read so. Valid until the next read.
    std::optional<std::string_view> ReadBack(std::uint64_t at, std::size_t count);
    /// A little-endian number of 4 bytes at `at`, where the window holds it or it may be read.
    std::uint32_t Number(std::uint64_t at);

    /// The first place in [at, until) that a chunk's head, or only a stream's chunk's, may begin
    /// at, or `until`. The bytes before it are read through the window, and a long run of zeros
    /// in large blocks outside it.
    std::uint64_t NextPlausible(std::uint64_t at, std::uint64_t until, bool ofAStream);
    /// Whether [begin, end) holds nothing but zeros.
    bool AllZero(std::uint64_t begin, std::uint64_t end);

private:
    /// A run of zeros, [begin, end), and whether the byte at its end is known not to be one.
    struct Zeros {
        std::uint64_t begin = 0;
        std::uint64_t end = 0;
        bool bounded = false;
    };

    Head Judge(std::uint64_t at, std::string_view bytes, bool afterIndexCounts) const;
    /// Whether a chunk can begin at `at`, whose head's bytes are `bytes`, of a file that is read
    /// up to `at` + `bytes`.size().
    bool CanFollowWith(std::uint64_t at, std::string_view bytes) const;
    /// `always` reads what is needed, even where what may still be read far is spent.
    std::optional<std::uint64_t> NextAfter(const Head& head, bool always);
    bool AnyCanFollow(std::uint64_t from, std::uint64_t count, bool always);
    /// Reads through the file, counting what is read apart from the window.
    std::string_view Read(std::uint64_t at, std::size_t count);
    /// Whether [at, at + count) may be read: the window holds it, reading it moves the window on,
    /// or what may still be read apart from the window allows it.
    bool MayRead(std::uint64_t at, std::size_t count) const;
    /// Where the run of zeros that goes on at `from` ends, no later than `until`, where `seen` of
    /// its zeros stand before `from`.
    std::uint64_t ZerosEnd(std::uint64_t from, std::uint64_t until, std::uint64_t seen);
    /// Keeps a run of zeros that a search passed, unless it is short and a longer one is known.
    void Found(const Zeros& zeros);

    AviFile& m_file;
    const AviVideoStream& m_stream;
    bool m_afterIndex = false;

    /// Where the walk last stood, and the farthest place that it or a search has come to.
    std::uint64_t m_stood = 0;
    std::uint64_t m_walked = 0;
    /// What reads apart from the window have cost.
    std::uint64_t m_spent = 0;
    /// The last long run of zeros found.
    Zeros m_zeros;
    /// What a long run of zeros is read into.
    std::vector<std::uint8_t> m_block;
};
