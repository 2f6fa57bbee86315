#include "imports/reelkin/avi_scanner.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "imports/reelkin/avi_lost_chunks.h"

namespace {

constexpr std::uint64_t kHeadBytes = 8;
constexpr std::uint64_t kListHeadBytes = 12;

// A larger chunk of a stream is a damaged size: no picture needs so much.
constexpr std::uint32_t kMaxStreamChunkBytes = 1 << 26;

// A stretch written twice is told where a chunk's head stands again as far on as the bytes
// around it, all of them; so many of the last chunks' heads are kept for that, and copies so
// long at the most are found.
constexpr std::size_t kHeadsKept = 1024;
constexpr std::uint64_t kMostCopiedBytes = 1 << 20;
// A search for the next head reads so many bytes at first, and twice as many each time after,
// up to the window's size.
constexpr std::size_t kFirstSearchBytes = 4096;
// Bytes read back for copies are given in proportion to the bytes walked, and a little.
constexpr std::uint64_t kReadBackPerByte = 2;
constexpr std::uint64_t kReadBackBytes = 4 << 20;
// A run of so many whole chunks of the streams is a part's, not the entries of an index.
constexpr int kChunksInARun = 3;
constexpr std::uint64_t kIdx1EntryBytes = 16;
constexpr std::uint64_t kPartIndexHeaderBytes = 24;
// A chunk of a stream that the next head follows after so few stray bytes is one.
constexpr std::uint64_t kStrayBytes = 16;

/// Whether a chunk's head can begin with this character: a stream's number, or one of the codes
/// that stand among the chunks.
bool CanBegin(char c) {
    return IsDigit(c) || c == 'i' || c == 'J' || c == 'L' || c == 'R';
}

}  // namespace

AviScanner::AviScanner(AviFile& file, const AviVideoStream& stream)
    : m_file(file),
      m_stream(stream),
      m_at(stream.firstChunk),
      m_lost(std::make_unique<AviLostChunks>(*this, file, m_stream)) {
    if (!stream.passed.empty()) FindFirstList();
    if (m_stream.moviCode == 0) {
        m_done = true;
    } else if (m_stream.passed.empty()) {
        const std::uint64_t moviEnd = stream.moviCode + m_file.Number(stream.moviCode - 4);
        if (moviEnd <= m_file.Size()) {
            m_listEnds.push_back(moviEnd);
            m_moviEnd = moviEnd;
        }
    }
}

AviScanner::~AviScanner() = default;

void AviScanner::FindFirstList() {
    // The chunks of a stream that stand before the movi list found, or where none was found, are
    // those of the first movi list, whose head is destroyed.
    const std::vector<std::uint64_t>& passed = m_stream.passed;
    const std::uint64_t until =
        m_stream.moviCode > 0 ? m_stream.moviCode - kHeadBytes : m_file.Size();
    const std::optional<std::uint64_t> found = NextSoundHead(passed.front(), true, until);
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

AviScanner::Kind AviScanner::KindOf(std::uint32_t code) const {
    const std::string text = CodeText(code);
    const std::string_view type = std::string_view(text).substr(2);
    if (IsDigit(text[0]) && IsDigit(text[1])) {
        const int stream = (text[0] - '0') * 10 + (text[1] - '0');
        if (stream >= static_cast<int>(m_stream.streamTypes.size()) ||
            std::find(kAviStreamChunkTypes.begin(), kAviStreamChunkTypes.end(), type) ==
                kAviStreamChunkTypes.end()) {
            return Kind::Damaged;
        }
        // A code whose kind does not fit its stream's is damaged.
        const std::uint32_t streamType = m_stream.streamTypes[static_cast<std::size_t>(stream)];
        const bool sound = type == "wb";
        if ((streamType == FourCc("auds") && !sound) ||
            (streamType == FourCc("vids") && (sound || type == "tx"))) {
            return Kind::Damaged;
        }
        const bool video = code == m_stream.CompressedCode() || code == m_stream.BitmapCode();
        return video ? Kind::Video : Kind::Other;
    }
    if (text.starts_with("ix")) {
        return IsDigit(type[0]) && IsDigit(type[1]) ? Kind::Other : Kind::Damaged;
    }
    // Among the chunks, a list of any type holds chunks: one whose type is damaged is walked all
    // the same.
    if (text == "RIFF" || text == "LIST") return Kind::List;
    if (text == "idx1" || text == "JUNK") return Kind::Other;
    // A stream's chunk with one of its number's digits damaged is not of an unknown kind.
    const bool ofAStream = std::find(kAviStreamChunkTypes.begin(), kAviStreamChunkTypes.end(),
                                     type) != kAviStreamChunkTypes.end();
    if (ofAStream && (IsDigit(text[0]) || IsDigit(text[1]))) return Kind::Damaged;
    return IsPrintableCode(code) ? Kind::Unknown : Kind::Damaged;
}

AviScanner::Head AviScanner::HeadAt(std::uint64_t at, bool afterIndexCounts) {
    const std::string_view bytes = m_file.Peek(at, kListHeadBytes);
    if (bytes.size() < kHeadBytes) return {at};
    Head head{at, LittleEndian32(bytes, 0), LittleEndian32(bytes, 4)};
    head.kind = KindOf(head.code);
    if (head.kind == Kind::List) {
        if (bytes.size() < kListHeadBytes)
            head.kind = Kind::Damaged;
        else
            head.type = LittleEndian32(bytes, kHeadBytes);
    }
    const bool ofAStream = IsDigit(bytes[0]) && IsDigit(bytes[1]);
    head.saneSize = !ofAStream || head.size <= kMaxStreamChunkBytes;
    // After the closing index, only the next part may follow.
    if (ofAStream && m_afterIndex && afterIndexCounts) head.kind = Kind::Damaged;
    return head;
}

bool AviScanner::CanFollow(std::uint64_t at) {
    if (at == m_file.Size()) return true;
    if (at > m_file.Size()) return false;
    // A file cut within a head leaves the chunk before it whole. A kind of chunk that this reader
    // does not know is more likely a picture's bytes.
    if (at + kHeadBytes > m_file.Size()) return true;
    const Kind kind = HeadAt(at).kind;
    return kind != Kind::Damaged && kind != Kind::Unknown;
}

std::optional<std::uint64_t> AviScanner::NextAfter(const Head& head) {
    if (CanFollow(head.End())) return head.End();
    if (head.size % 2 && CanFollow(head.DataEnd())) return head.DataEnd();
    return std::nullopt;
}

bool AviScanner::Whole(const Head& head) const {
    return head.kind != Kind::Damaged && head.saneSize && head.DataEnd() <= m_file.Size();
}

bool AviScanner::Sound(const Head& head) {
    if (head.kind == Kind::List) {
        return head.type == FourCc("movi") || head.type == FourCc("rec ") ||
               head.type == FourCc("AVIX");
    }
    return Whole(head) && NextAfter(head).has_value();
}

bool AviScanner::HoldsChunks(const Head& head) {
    const Head inner = HeadAt(head.at + kListHeadBytes);
    if (inner.kind != Kind::List && !IsDigit(static_cast<char>(inner.code & 0xff))) return false;
    return Sound(inner);
}

void AviScanner::Enter(const Head& list) {
    m_at = list.at + kListHeadBytes;
    m_afterIndex = false;
    if (list.code == FourCc("RIFF")) {
        m_listEnds.clear();
        m_moviEnd = 0;
    } else if (list.DataEnd() <= (m_listEnds.empty() ? m_file.Size() : m_listEnds.back())) {
        m_listEnds.push_back(list.DataEnd());
        if (list.type == FourCc("movi")) m_moviEnd = list.DataEnd();
    }
}

void AviScanner::Pass(const Head& head, std::uint64_t next) {
    m_at = next;
    if (head.code == FourCc("idx1")) m_afterIndex = true;
}

std::optional<AviScannedChunk> AviScanner::Next() {
    while (m_found.empty()) {
        if (m_done || m_at + kHeadBytes > m_file.Size()) return std::nullopt;
        m_walkedTo = std::max(m_walkedTo, m_at);
        while (!m_listEnds.empty() && m_listEnds.back() <= m_at) m_listEnds.pop_back();

        const Head head = HeadAt(m_at);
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
        if (Whole(head)) next = NextAfter(head);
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
    const bool whole = Whole(head);
    // What follows a closing index that cannot be walked is its entries, not chunks.
    if (head.code == FourCc("idx1")) m_afterIndex = true;

    // A chunk of an unknown kind that cannot be walked is no chunk: a byte added before a head
    // makes one of that byte and the head's first three. The head of a part index's entries names
    // the chunks that it lists.
    const bool partIndex = head.kind == Kind::Other && CodeText(head.code).starts_with("ix");
    const std::optional<std::uint64_t> found =
        NextSoundHead(head.kind == Kind::Damaged || head.kind == Kind::Unknown ? head.at + 1
                      : partIndex ? head.Data() + kPartIndexHeaderBytes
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
    if (m_afterIndex && IsStreamChunkCode(HeadAt(next, false).code)) BeginPart();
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
    const std::uint64_t end = next;

    // A chunk of nothing but zeros that cannot be walked on from is where zeros were added into a
    // head: it is taken with what follows up to the next head.
    const bool zeros = head.kind == Kind::Video && head.size > 0 && whole &&
                       m_lost->AllZero(head.Data(), head.DataEnd());
    if (whole && next >= head.DataEnd() && !zeros) {
        // An index or padding that states too small a size runs on up to the next chunk.
        const std::string code = CodeText(head.code);
        if (code == "JUNK" || code.starts_with("ix")) {
            if (code != "JUNK") takeHead(head.DataEnd());
            m_at = std::max(end, head.End());
            return;
        }
        // The chunk is sound; what follows it is not.
        Pass(head, head.End() <= next ? head.End() : head.DataEnd());
        takeHead(head.DataEnd());
        return;
    }
    m_at = next;
    if ((head.kind == Kind::Video || head.kind == Kind::Other) && !zeros) {
        // A chunk whose code is intact keeps its data up to where the next chunk begins; what
        // stood between is still to be counted.
        takeHead(end);
        return;
    }
    // The head is destroyed, or its data. Where an index lists the chunks, it tells how many the
    // stretch held; else what stands of it may.
    if (!InCopy(next, next) && m_lost->WasVideoChunk(head, next)) {
        Give(AviScannedChunk::Kind::Lost, head, head.at);
    }
}

void AviScanner::BeginPart() {
    m_afterIndex = false;
    m_listEnds.clear();
    m_moviEnd = 0;
}

void AviScanner::Take(const Head& head, std::uint64_t dataEnd, bool sound) {
    // A copy of what was passed gives nothing. The chunk that it ends in is whole again.
    if (InCopy(head.at, head.DataEnd())) return;
    Remember(head);
    const bool ofAStream =
        IsStreamChunkCode(head.code) && (head.kind == Kind::Video || head.kind == Kind::Other);
    if (ofAStream) {
        m_lost->Took(head, sound);
        Give(head.kind == Kind::Video ? AviScannedChunk::Kind::Video : AviScannedChunk::Kind::Other,
             head, dataEnd);
    } else if (head.kind == Kind::Other && head.code != FourCc("JUNK")) {
        Give(AviScannedChunk::Kind::Index, head, dataEnd);
    }
}

void AviScanner::Give(AviScannedChunk::Kind kind, const Head& head, std::uint64_t dataEnd) {
    const std::uint64_t data = std::min(head.Data(), dataEnd);
    m_found.push_back({kind, head.at, head.code, head.size,
                       data + std::min<std::uint64_t>(dataEnd - data, kMaxStreamChunkBytes),
                       m_broken});
    // The chunk after a destroyed stretch still comes after a break.
    if (kind != AviScannedChunk::Kind::Index && kind != AviScannedChunk::Kind::Lost) {
        m_broken = false;
    }
}

std::optional<AviScanner::Copy> AviScanner::CopyEndingAt(const Head& broken, std::uint64_t at) {
    const Head head = HeadAt(at, false);
    // What stands before `at`, back to the farthest head that may be copied, read once: the bytes
    // just before the heads, or from them on, are compared first.
    std::uint64_t farthest = std::min(broken.at, at);
    for (auto seen = m_heads.rbegin(); seen != m_heads.rend() && at - seen->at <= kMostCopiedBytes;
         ++seen) {
        if (seen->code == head.code && seen->size == head.size) {
            farthest = std::min(farthest, seen->at);
        }
    }
    if (at - farthest > kMostCopiedBytes) farthest = at - kMostCopiedBytes;
    const std::uint64_t low = farthest - std::min(farthest, kListHeadBytes);
    if (!MayReadBack(at + kListHeadBytes - low)) return std::nullopt;
    const std::string recent(m_file.Peek(low, static_cast<std::size_t>(at + kListHeadBytes - low)));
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
        if (!MayReadBack(at + distance - from)) return std::nullopt;
        const std::string bytes(m_file.Peek(from, static_cast<std::size_t>(at + distance - from)));
        const std::size_t first = static_cast<std::size_t>(seen.at - from);
        std::size_t begin = first;
        while (begin > 0 && bytes[begin - 1] == bytes[begin - 1 + distance]) --begin;
        std::size_t end = first;
        while (end + distance < bytes.size() && end < begin + distance &&
               bytes[end] == bytes[end + distance]) {
            ++end;
        }
        if (end - begin < distance) return std::nullopt;
        return Copy{from + begin, from + begin + 2 * distance};
    };
    if (const std::optional<Copy> found = copy(broken, false)) return found;
    for (auto seen = m_heads.rbegin(); seen != m_heads.rend() && seen->at >= farthest; ++seen) {
        if (const std::optional<Copy> found = copy(*seen, true)) return found;
    }
    return std::nullopt;
}

void AviScanner::Remember(const Head& head) {
    m_heads.push_back(head);
    if (m_heads.size() > kHeadsKept) m_heads.pop_front();
}

bool AviScanner::InCopy(std::uint64_t begin, std::uint64_t end) const {
    return begin >= m_copy.begin && end <= m_copy.end && begin < m_copy.end;
}

std::optional<std::uint64_t> AviScanner::NextSoundHead(std::uint64_t from, bool ofAStream,
                                                       std::uint64_t until) {
    until = std::min(until, m_file.Size());
    std::size_t blockBytes = kFirstSearchBytes;
    for (std::uint64_t block = from; block < until;) {
        // Judging a head moves the file's window, so the block is kept apart.
        const std::string bytes(m_file.Peek(
            block, static_cast<std::size_t>(std::min<std::uint64_t>(until - block, blockBytes))));
        if (bytes.empty()) break;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (ofAStream ? !IsDigit(bytes[i]) : !CanBegin(bytes[i])) continue;
            const Head head = HeadAt(block + i);
            if (head.kind == Kind::Unknown || (ofAStream && head.kind == Kind::List)) continue;
            if (Sound(head)) return head.at;
            // A stream's chunk goes on where an index lists it, or where another head follows a
            // few bytes after it, also where what follows it is damaged.
            if ((head.kind == Kind::Video || head.kind == Kind::Other) &&
                IsStreamChunkCode(head.code) && Whole(head) &&
                ((m_index && m_index->ListsAny(head.code, head.size)) || FollowedNearly(head))) {
                return head.at;
            }
            if (m_afterIndex && IsDigit(bytes[i]) && RunOfChunksAt(head.at)) return head.at;
        }
        block += bytes.size();
        blockBytes = std::min(2 * blockBytes, AviFile::kWindowBytes);
    }
    return std::nullopt;
}

bool AviScanner::FollowedNearly(const Head& head) {
    // After the movi list stand indexes, whose entries look like small chunks.
    if (AfterMovi(head.at) || LikeIdx1Entry(head.at)) return false;
    for (std::uint64_t stray = 1; stray <= kStrayBytes; ++stray) {
        if (CanFollow(head.End() + stray)) return true;
    }
    return false;
}

bool AviScanner::MayReadBack(std::uint64_t bytes) {
    const std::uint64_t allowed = kReadBackPerByte * m_walkedTo + kReadBackBytes;
    if (m_readBack + bytes > allowed) return false;
    m_readBack += bytes;
    return true;
}

bool AviScanner::AfterMovi(std::uint64_t at) const {
    return m_afterIndex || (m_moviEnd > 0 && at >= m_moviEnd);
}

bool AviScanner::LikeIdx1Entry(std::uint64_t at) {
    // The entries of a closing index stand every 16 bytes, each beginning with a stream's code;
    // a chunk of so few bytes stands only where its size says.
    const std::uint32_t size = m_file.Number(at + 4);
    return IsStreamChunkCode(m_file.Number(at + kIdx1EntryBytes)) &&
           kHeadBytes + size + size % 2 != kIdx1EntryBytes;
}

bool AviScanner::RunOfChunksAt(std::uint64_t at) {
    if (LikeIdx1Entry(at)) return false;
    for (int i = 0; i < kChunksInARun; ++i) {
        const Head head = HeadAt(at, false);
        if (!IsStreamChunkCode(head.code) || head.kind == Kind::Damaged || !Whole(head)) {
            return false;
        }
        at = head.End();
    }
    return true;
}
