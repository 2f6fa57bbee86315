#include "imports/reelkin/avi_scanner.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "imports/reelkin/avi_layout.h"

namespace {

using avi::kHeadBytes;
using avi::kListHeadBytes;

// No file nests lists deeper among its chunks; a deeper list is damage, and its head is passed
// over.
constexpr std::size_t kMostListDepth = 8;
// A stretch written twice is told where a chunk's head stands again as far on as the bytes
// around it, all of them; so many of the last chunks' heads are kept for that, and copies so
// long at the most are found.
constexpr std::size_t kHeadsKept = 1024;
constexpr std::uint64_t kMostCopiedBytes = 1 << 20;
// A run of so many whole chunks of the streams is a part's, not the entries of an index.
constexpr int kChunksInARun = 3;
// A chunk of a stream that the next head follows after so few stray bytes is one.
constexpr std::uint64_t kStrayBytes = 16;

}  // namespace

AviScanner::AviScanner(AviFile& file, const AviVideoStream& stream)
    : m_stream(stream),
      m_heads(file, m_stream),
      m_lost(m_heads, m_stream),
      m_at(stream.firstChunk) {
    if (!stream.passed.empty()) FindFirstList();
    if (m_stream.moviCode == 0) {
        m_done = true;
    } else if (m_stream.passed.empty()) {
        const std::uint64_t moviEnd = stream.moviCode + m_heads.Number(stream.moviCode - 4);
        if (moviEnd <= m_heads.FileSize()) {
            m_listEnds.push_back(moviEnd);
            m_moviEnd = moviEnd;
        }
    }
}

void AviScanner::FindFirstList() {
    // The chunks of a stream that stand before the movi list found, or where none was found, are
    // those of the first movi list, whose head is destroyed.
    const std::vector<std::uint64_t>& passed = m_stream.passed;
    const std::uint64_t until =
        m_stream.moviCode > 0 ? m_stream.moviCode - kHeadBytes : m_heads.FileSize();
    const std::optional<std::uint64_t> found = NextIntactHead(passed.front(), true, until);
    if (!found) {
        m_stream.passed.clear();
        return;
    }
    // The list stood where the last chunk passed before it begins; a head destroyed after the
    // list's own stands for a chunk.
    const auto after = std::lower_bound(passed.begin(), passed.end(), *found);
    const std::uint64_t list = after == passed.begin() ? *found : *std::prev(after);
    m_at = *found - list <= kListHeadBytes ? *found : list + kListHeadBytes;
    m_stream.moviCode = list + kHeadBytes;
    m_stream.firstChunk = m_at;
}

bool AviScanner::HoldsChunks(const Head& head) {
    const Head inner = m_heads.At(head.at + kListHeadBytes);
    if (inner.kind != Kind::List && !IsDigit(static_cast<char>(inner.code & 0xff))) return false;
    return m_heads.Intact(inner);
}

void AviScanner::Enter(const Head& list) {
    m_at = list.at + kListHeadBytes;
    m_heads.SetAfterIndex(false);
    if (list.code == FourCc("RIFF")) {
        m_listEnds.clear();
        m_moviEnd = 0;
    } else if (m_listEnds.size() < kMostListDepth &&
               list.DataEnd() <= (m_listEnds.empty() ? m_heads.FileSize() : m_listEnds.back())) {
        m_listEnds.push_back(list.DataEnd());
        if (list.type == FourCc("movi")) m_moviEnd = list.DataEnd();
    }
}

void AviScanner::Pass(const Head& head, std::uint64_t next) {
    m_at = next;
    if (head.code == FourCc("idx1")) m_heads.SetAfterIndex(true);
}

std::optional<AviScannedChunk> AviScanner::Next() {
    while (m_found.empty()) {
        if (m_done || m_at + kHeadBytes > m_heads.FileSize()) return std::nullopt;
        while (!m_listEnds.empty() && m_listEnds.back() <= m_at) m_listEnds.pop_back();

        const Head head = m_heads.Stand(m_at);
        if (head.kind == Kind::List || (head.kind == Kind::Unknown && HoldsChunks(head))) {
            // The head of a list written twice opens nothing that is not open.
            if (InCopy(head.at, head.at + kListHeadBytes)) {
                m_at = head.at + kListHeadBytes;
                continue;
            }
            Remember(head);
            Enter(head);
            continue;
        }
        std::optional<std::uint64_t> next;
        if (m_heads.Whole(head)) next = m_heads.Step(head);
        if (next && !m_listEnds.empty() && head.DataEnd() > m_listEnds.back()) {
            // A whole chunk that another follows runs past the lists that it is in: their sizes
            // are stale, as bytes added before their ends leave them.
            while (!m_listEnds.empty() && m_listEnds.back() < head.DataEnd()) {
                if (m_listEnds.back() == m_moviEnd) m_moviEnd = 0;
                m_listEnds.pop_back();
            }
        }
        if (!next) {
            Recover(head);
            continue;
        }
        Pass(head, *next);
        Take(head, head.DataEnd(), true);
    }
    const AviScannedChunk chunk = m_found.front();
    m_found.pop_front();
    return chunk;
}

void AviScanner::Recover(const Head& head) {
    // The chunk itself was come to as the walk stood; what cannot be walked follows it.
    const bool brokenBefore = m_broken;
    const auto takeHead = [&](std::uint64_t dataEnd) {
        m_broken = brokenBefore;
        Take(head, dataEnd, false);
        m_broken = true;
    };
    m_broken = true;
    const bool whole = m_heads.Whole(head);
    // What follows a closing index that cannot be walked is its entries, not chunks.
    if (head.code == FourCc("idx1")) m_heads.SetAfterIndex(true);

    // A chunk of an unknown kind that cannot be walked is no chunk: a byte added before a head
    // makes one of that byte and the head's first three. The head of a part index's entries names
    // the chunks that it lists.
    const bool partIndex = head.kind == Kind::Other && CodeText(head.code).starts_with("ix");
    const std::optional<std::uint64_t> found =
        NextIntactHead(head.kind == Kind::Damaged || head.kind == Kind::Unknown ? head.at + 1
                       : partIndex ? head.Data() + avi::kIndexHeaderBytes
                                   : head.Data());
    if (!found) {
        // The file is cut here, or what follows holds no chunks. A chunk that overruns a list that
        // the file holds whole ends with it.
        m_done = true;
        if (whole) {
            takeHead(head.DataEnd());
        } else if (!m_listEnds.empty() && m_listEnds.back() > head.Data()) {
            takeHead(m_listEnds.back());
        }
        return;
    }
    const std::uint64_t next = *found;
    if (m_heads.AfterIndex() && IsStreamChunkCode(m_heads.AtAnyPlace(next).code)) BeginPart();
    // Where the walk goes on in a copy of what it has passed, the copy gives no chunks, nor does
    // a broken chunk that the copy begins in, whose copy stands whole in it.
    if (const std::optional<Copy> copy = CopyEndingAt(head, next)) {
        const std::uint64_t second = copy->begin + (copy->end - copy->begin) / 2;
        m_copy = {second, copy->end};
        if (head.at >= copy->begin && head.DataEnd() > second) {
            m_at = next;
            return;
        }
    }

    // A chunk of nothing but zeros that cannot be walked on from is where zeros were added into a
    // head: it is taken with what follows up to the next head.
    const bool zeros = head.kind == Kind::Video && head.size > 0 && whole &&
                       m_heads.AllZero(head.Data(), head.DataEnd());
    if (whole && next >= head.DataEnd() && !zeros) {
        // An index or padding that states too small a size runs on up to the next chunk.
        const std::string code = CodeText(head.code);
        if (code == "JUNK" || code.starts_with("ix")) {
            if (code != "JUNK") takeHead(head.DataEnd());
            m_at = std::max(next, head.End());
            return;
        }
        // The chunk is intact; what follows it is not. The next head may stand where a writer
        // left out its pad byte.
        Pass(head, std::min(head.End(), next));
        takeHead(head.DataEnd());
        return;
    }
    m_at = next;
    if ((head.kind == Kind::Video || head.kind == Kind::Other) && !zeros) {
        // A chunk whose code is intact keeps its data up to where the next chunk begins; what
        // stood between is still to be counted.
        takeHead(next);
        return;
    }
    // The head is destroyed, or its data. Where an index lists the chunks, it tells how many the
    // stretch held; else what stands of it may.
    if (!InCopy(next, next) && m_lost.WasVideoChunk(head, next, AfterMovi(head.at))) {
        Give(AviScannedChunk::Kind::Lost, head, head.at);
    }
}

void AviScanner::BeginPart() {
    m_heads.SetAfterIndex(false);
    m_listEnds.clear();
    m_moviEnd = 0;
}

void AviScanner::Take(const Head& head, std::uint64_t dataEnd, bool intact) {
    // A copy of what was passed gives nothing. The chunk that it ends in is whole again.
    if (InCopy(head.at, head.DataEnd())) return;
    Remember(head);
    const bool ofAStream =
        IsStreamChunkCode(head.code) && (head.kind == Kind::Video || head.kind == Kind::Other);
    if (ofAStream) {
        m_lost.Took(head, intact);
        Give(head.kind == Kind::Video ? AviScannedChunk::Kind::Video : AviScannedChunk::Kind::Other,
             head, dataEnd);
    } else if (head.kind == Kind::Other && head.code != FourCc("JUNK")) {
        Give(AviScannedChunk::Kind::Index, head, dataEnd);
    }
}

void AviScanner::Give(AviScannedChunk::Kind kind, const Head& head, std::uint64_t dataEnd) {
    const std::uint64_t data = std::min(head.Data(), dataEnd);
    m_found.push_back({kind, head.at, head.code, head.size,
                       data + std::min<std::uint64_t>(dataEnd - data, avi::kMostChunkBytes),
                       m_broken});
    // The chunk after a destroyed stretch still comes after a break.
    if (kind != AviScannedChunk::Kind::Index && kind != AviScannedChunk::Kind::Lost) {
        m_broken = false;
    }
}

std::optional<AviScanner::Copy> AviScanner::CopyEndingAt(const Head& broken, std::uint64_t at) {
    const Head head = m_heads.AtAnyPlace(at);
    // What stands before `at`, back to the farthest head that may be copied, read once: the bytes
    // just before the heads, or from them on, are compared first.
    std::uint64_t farthest = std::min(broken.at, at);
    for (auto seen = m_recent.rbegin();
         seen != m_recent.rend() && at - seen->at <= kMostCopiedBytes; ++seen) {
        if (seen->code == head.code && seen->size == head.size) {
            farthest = std::min(farthest, seen->at);
        }
    }
    if (at - farthest > kMostCopiedBytes) farthest = at - kMostCopiedBytes;
    const std::uint64_t low = farthest - std::min(farthest, kListHeadBytes);
    // The bytes are read through the window and not copied: a read of a stretch may move the
    // window, and these are read again after it.
    const std::size_t recentBytes = static_cast<std::size_t>(at + kListHeadBytes - low);
    std::optional<std::string_view> before = m_heads.ReadBack(low, recentBytes);
    if (!before) return std::nullopt;
    std::string_view recent = *before;
    const auto same = [&](std::uint64_t first, std::uint64_t second, std::uint64_t count) {
        return second - low + count <= recent.size() &&
               recent.compare(first - low, count, recent, second - low, count) == 0;
    };
    // The broken head's size may stand in the stretch's copy.
    const auto copy = [&](const Head& seen, bool sized) -> std::optional<Copy> {
        const std::uint64_t distance = at - seen.at;
        if (seen.at >= at || distance > kMostCopiedBytes || seen.code != head.code ||
            (sized && seen.size != head.size)) {
            return std::nullopt;
        }
        const std::uint64_t around =
            std::min<std::uint64_t>({seen.at - low, distance, kListHeadBytes});
        if (!same(seen.at - around, at - around, around) &&
            !same(seen.at, at, std::min(distance, kListHeadBytes))) {
            return std::nullopt;
        }
        // Then every byte from where the copied stretch may begin up to where its copy ends.
        const std::uint64_t from = seen.at - std::min(seen.at, distance);
        const std::optional<std::string_view> stretch =
            m_heads.ReadBack(from, static_cast<std::size_t>(at + distance - from));
        if (!stretch) return std::nullopt;
        const std::string_view bytes = *stretch;
        const std::size_t first = static_cast<std::size_t>(seen.at - from);
        std::size_t begin = first;
        while (begin > 0 && bytes[begin - 1] == bytes[begin - 1 + distance]) --begin;
        std::size_t end = first;
        while (end + distance < bytes.size() && end < begin + distance &&
               bytes[end] == bytes[end + distance]) {
            ++end;
        }
        if (end - begin < distance) {
            before = m_heads.ReadBack(low, recentBytes);
            recent = before ? *before : std::string_view();
            return std::nullopt;
        }
        return Copy{from + begin, from + begin + 2 * distance};
    };
    if (const std::optional<Copy> found = copy(broken, false)) return found;
    for (auto seen = m_recent.rbegin(); seen != m_recent.rend() && seen->at >= farthest; ++seen) {
        if (const std::optional<Copy> found = copy(*seen, true)) return found;
    }
    return std::nullopt;
}

void AviScanner::Remember(const Head& head) {
    m_recent.push_back(head);
    if (m_recent.size() > kHeadsKept) m_recent.pop_front();
}

bool AviScanner::InCopy(std::uint64_t begin, std::uint64_t end) const {
    return begin >= m_copy.begin && end <= m_copy.end && begin < m_copy.end;
}

std::optional<std::uint64_t> AviScanner::NextIntactHead(std::uint64_t from, bool ofAStream,
                                                        std::uint64_t until) {
    for (std::uint64_t at = from;; ++at) {
        at = m_heads.NextPlausible(at, until, ofAStream);
        if (at >= std::min(until, m_heads.FileSize())) return std::nullopt;
        const Head head = m_heads.At(at);
        if (head.kind == Kind::Unknown || (ofAStream && head.kind == Kind::List)) continue;
        if (m_heads.Intact(head)) return head.at;
        // A stream's chunk goes on where an index lists it, or where another head follows a
        // few bytes after it, also where what follows it is damaged. The walk reads what follows
        // it in any case: where that is far and no more may be read so, a listing does not do.
        if ((head.kind == Kind::Video || head.kind == Kind::Other) &&
            IsStreamChunkCode(head.code) && m_heads.Whole(head) &&
            ((m_index && m_index->ListsAny(head.code, head.size) &&
              m_heads.MayReadHead(head.End())) ||
             FollowedNearly(head))) {
            return head.at;
        }
        if (m_heads.AfterIndex() && IsDigit(static_cast<char>(head.code & 0xff)) &&
            RunOfChunksAt(head.at)) {
            return head.at;
        }
    }
}

bool AviScanner::FollowedNearly(const Head& head) {
    // After the movi list stand indexes, whose entries look like small chunks.
    if (AfterMovi(head.at) || LikeIdx1Entry(head.at)) return false;
    return m_heads.AnyCanFollow(head.End() + 1, kStrayBytes);
}

bool AviScanner::AfterMovi(std::uint64_t at) const {
    return m_heads.AfterIndex() || (m_moviEnd > 0 && at >= m_moviEnd);
}

bool AviScanner::LikeIdx1Entry(std::uint64_t at) {
    // The entries of a closing index stand every 16 bytes, each beginning with a stream's code;
    // a chunk of so few bytes stands only where its size says.
    const std::uint32_t size = m_heads.Number(at + 4);
    return IsStreamChunkCode(m_heads.Number(at + avi::kIdx1EntryBytes)) &&
           kHeadBytes + avi::Padded(size) != avi::kIdx1EntryBytes;
}

bool AviScanner::RunOfChunksAt(std::uint64_t at) {
    if (LikeIdx1Entry(at)) return false;
    for (int i = 0; i < kChunksInARun; ++i) {
        const Head head = m_heads.AtAnyPlace(at);
        if (!IsStreamChunkCode(head.code) || head.kind == Kind::Damaged || !m_heads.Whole(head)) {
            return false;
        }
        at = head.End();
    }
    return true;
}
