#include "imports/reelkin/avi_chunks.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr std::uint64_t kHeadBytes = 8;
constexpr std::uint64_t kListHeadBytes = 12;

// A larger chunk of a stream is a damaged size: no picture needs so much.
constexpr std::uint32_t kMaxStreamChunkBytes = 1 << 26;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string CodeText(std::uint32_t code) {
    std::string text(4, '\0');
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>(code >> (8 * i) & 0xff);
    return text;
}

bool IsPrintable(std::string_view code) {
    return std::all_of(code.begin(), code.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

/// Whether a chunk's head can begin with this character: a stream's number, or one of the codes
/// that stand among the chunks.
bool CanBegin(char c) {
    return IsDigit(c) || c == 'i' || c == 'J' || c == 'L' || c == 'R';
}

bool ComesBefore(const AviIndexEntry& a, const AviIndexEntry& b) {
    return a.head < b.head;
}

}  // namespace

AviChunkWalk::AviChunkWalk(AviFile& file, const AviVideoStream& stream)
    : m_file(file), m_stream(stream), m_at(stream.firstChunk) {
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

void AviChunkWalk::FindFirstList() {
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
}

AviChunkWalk::Kind AviChunkWalk::KindOf(std::uint32_t code) const {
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
    return IsPrintable(text) ? Kind::Unknown : Kind::Damaged;
}

AviChunkWalk::Head AviChunkWalk::HeadAt(std::uint64_t at) {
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
    if (ofAStream && m_afterIndex) head.kind = Kind::Damaged;
    return head;
}

bool AviChunkWalk::CanFollow(std::uint64_t at) {
    if (at == m_file.Size()) return true;
    if (at > m_file.Size()) return false;
    // A file cut within a head leaves the chunk before it whole. A kind of chunk that this reader
    // does not know is more likely a picture's bytes.
    if (at + kHeadBytes > m_file.Size()) return true;
    const Kind kind = HeadAt(at).kind;
    return kind != Kind::Damaged && kind != Kind::Unknown;
}

std::optional<std::uint64_t> AviChunkWalk::NextAfter(const Head& head) {
    if (CanFollow(head.End())) return head.End();
    if (head.size % 2 && CanFollow(head.DataEnd())) return head.DataEnd();
    return std::nullopt;
}

bool AviChunkWalk::Whole(const Head& head) const {
    return head.kind != Kind::Damaged && head.saneSize && head.DataEnd() <= m_file.Size();
}

bool AviChunkWalk::Sound(const Head& head) {
    if (head.kind == Kind::List) {
        return head.type == FourCc("movi") || head.type == FourCc("rec ") ||
               head.type == FourCc("AVIX");
    }
    return Whole(head) && NextAfter(head).has_value();
}

bool AviChunkWalk::HoldsChunks(const Head& head) {
    const Head inner = HeadAt(head.at + kListHeadBytes);
    if (inner.kind != Kind::List && !IsDigit(static_cast<char>(inner.code & 0xff))) return false;
    return Sound(inner);
}

void AviChunkWalk::Enter(const Head& list) {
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

void AviChunkWalk::Pass(const Head& head, std::uint64_t next) {
    m_at = next;
    if (head.code == FourCc("idx1")) m_afterIndex = true;
}

std::optional<VideoChunk> AviChunkWalk::Next() {
    for (;;) {
        if (m_done || m_at + kHeadBytes > m_file.Size()) return std::nullopt;
        while (!m_listEnds.empty() && m_listEnds.back() <= m_at) m_listEnds.pop_back();

        const Head head = HeadAt(m_at);
        if (head.kind == Kind::List || (head.kind == Kind::Unknown && HoldsChunks(head))) {
            Enter(head);
            continue;
        }
        std::optional<std::uint64_t> next;
        if (Whole(head) && (m_listEnds.empty() || head.DataEnd() <= m_listEnds.back())) {
            next = NextAfter(head);
        }
        if (!next) {
            if (const std::optional<VideoChunk> chunk = Recover(head)) return chunk;
            continue;
        }
        Pass(head, *next);
        if (head.kind == Kind::Video) return VideoChunk{head.Data(), head.size};
    }
}

std::optional<VideoChunk> AviChunkWalk::Recover(const Head& head) {
    const bool whole = Whole(head);
    // What follows a closing index that cannot be walked is its entries, not chunks.
    if (head.code == FourCc("idx1")) m_afterIndex = true;
    // A chunk whose code is intact keeps its data up to where the next chunk begins; one whose code
    // is destroyed keeps only its place.
    const auto keep = [&](std::uint64_t end) -> std::optional<VideoChunk> {
        if (head.kind != Kind::Video) return std::nullopt;
        const std::uint64_t size = std::min<std::uint64_t>(end - head.Data(), kMaxStreamChunkBytes);
        return VideoChunk{head.Data(), static_cast<std::uint32_t>(size)};
    };

    // An index that lists a chunk here either confirms its head or tells where the next begins.
    if (!m_index) m_index = ReadAviIndexes(m_file, m_stream);
    const auto [first, last] =
        std::equal_range(m_index->begin(), m_index->end(), AviIndexEntry{head.at}, ComesBefore);
    for (auto entry = first; entry != last; ++entry) {
        if (whole && entry->code == head.code && entry->size == head.size) {
            Pass(head, head.End());
            return keep(head.DataEnd());
        }
    }
    for (auto entry = first; entry != last; ++entry) {
        const std::uint64_t next = head.at + kHeadBytes + entry->size + entry->size % 2;
        const auto listed =
            std::lower_bound(m_index->begin(), m_index->end(), AviIndexEntry{next}, ComesBefore);
        if (CanFollow(next) || (listed != m_index->end() && listed->head == next)) {
            m_at = next;
            if (head.kind == Kind::Video) return keep(head.Data() + entry->size);
            if (entry->code == m_stream.CompressedCode() || entry->code == m_stream.BitmapCode()) {
                return VideoChunk{};
            }
            return std::nullopt;
        }
    }

    // Else the next plausible head. Where the code is legible, the next chunk begins after it.
    const std::optional<std::uint64_t> found =
        NextSoundHead(head.at + (head.kind == Kind::Damaged ? 1 : kHeadBytes));
    if (!found) {
        // The file is cut here, or what follows holds no chunks. A chunk that overruns a list that
        // the file holds whole ends with it.
        m_done = true;
        if (whole) return keep(head.DataEnd());
        if (!m_listEnds.empty() && m_listEnds.back() > head.Data()) return keep(m_listEnds.back());
        return std::nullopt;
    }
    // Where an index lists chunks within what cannot be walked, the first of them ends it.
    const auto within =
        std::lower_bound(m_index->begin(), m_index->end(), AviIndexEntry{head.Data()}, ComesBefore);
    const std::uint64_t end =
        within != m_index->end() && within->head < *found ? within->head : *found;
    if (whole && *found >= head.DataEnd()) {
        // An index or padding that states too small a size runs on up to the next chunk.
        const std::string code = CodeText(head.code);
        if (code == "JUNK" || code.starts_with("ix")) {
            m_at = std::max(end, head.End());
            return std::nullopt;
        }
        // The chunk is sound; what follows it is not.
        Pass(head, head.End() <= *found ? head.End() : head.DataEnd());
        return keep(head.DataEnd());
    }
    // The head is destroyed, or states a size that overruns the chunk after it.
    if (end < *found) {
        m_at = end;
        return keep(end);
    }
    m_at = *found;
    if (head.kind == Kind::Video) return keep(*found);
    // Just a list's head destroyed stands for no chunk: no picture is as small as what is left.
    // Nor does a head destroyed after a part's movi list, where only indexes stand.
    const bool listHead = *found - head.at == kListHeadBytes;
    const bool afterMovi = m_afterIndex || (m_moviEnd > 0 && head.at >= m_moviEnd);
    if (head.kind != Kind::Other && !afterMovi && !listHead && !HoldsPartIndex(head) &&
        !AllZero(head.at, *found) && LikelyVideo(head.code)) {
        return VideoChunk{};
    }
    return std::nullopt;
}

std::optional<std::uint64_t> AviChunkWalk::NextSoundHead(std::uint64_t from, bool ofAStream,
                                                         std::uint64_t until) {
    until = std::min(until, m_file.Size());
    for (std::uint64_t block = from; block < until;) {
        // Judging a head moves the file's window, so the block is kept apart.
        const std::string bytes(m_file.Peek(block, static_cast<std::size_t>(std::min<std::uint64_t>(
                                                       until - block, AviFile::kWindowBytes))));
        if (bytes.empty()) break;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (ofAStream ? !IsDigit(bytes[i]) : !CanBegin(bytes[i])) continue;
            const Head head = HeadAt(block + i);
            if (head.kind == Kind::Unknown || (ofAStream && head.kind == Kind::List)) continue;
            if (Sound(head)) return head.at;
        }
        block += bytes.size();
    }
    return std::nullopt;
}

bool AviChunkWalk::HoldsPartIndex(const Head& head) {
    const std::vector<std::uint64_t>& listed = m_stream.partIndexes;
    if (std::find(listed.begin(), listed.end(), head.at) != listed.end()) return true;
    // It begins by saying that its entries are of two numbers and list the chunks of a stream:
    // most of that must stand.
    const std::string_view data = m_file.Peek(head.Data(), kHeadBytes + 4);
    if (data.size() < kHeadBytes + 4) return false;
    const int agreeing = (LittleEndian16(data, 0) == 2) + (data[2] == 0) + (data[3] == 1) +
                         (KindOf(LittleEndian32(data, kHeadBytes)) != Kind::Damaged);
    return agreeing >= 3;
}

bool AviChunkWalk::AllZero(std::uint64_t begin, std::uint64_t end) {
    for (std::uint64_t at = begin; at < end;) {
        const std::string_view bytes = m_file.Peek(
            at, static_cast<std::size_t>(std::min<std::uint64_t>(end - at, AviFile::kWindowBytes)));
        if (bytes.empty()) break;
        if (bytes.find_first_not_of('\0') != std::string_view::npos) return false;
        at += bytes.size();
    }
    return true;
}

bool AviChunkWalk::LikelyVideo(std::uint32_t code) const {
    const std::size_t streams = m_stream.streamTypes.size();
    if (streams <= 1) return true;
    const std::string text = CodeText(code);
    // How many of its characters a stream's chunk would have.
    const auto likeness = [&](std::size_t stream) {
        const std::string digits = std::to_string(100 + stream).substr(1);
        const bool video = m_stream.streamTypes[stream] == FourCc("vids");
        const std::string_view type = std::string_view(text).substr(2);
        return (text[0] == digits[0]) + (text[1] == digits[1]) +
               (video ? (type[0] == 'd') + (type[1] == 'c' || type[1] == 'b')
                      : (type[0] == 'w') + (type[1] == 'b'));
    };
    const int ours = likeness(static_cast<std::size_t>(m_stream.number));
    for (std::size_t stream = 0; stream < streams; ++stream) {
        if (static_cast<int>(stream) != m_stream.number && likeness(stream) > ours) return false;
    }
    return true;
}
