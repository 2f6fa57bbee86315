#include "imports/reelkin/avi_heads.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using avi::kHeadBytes;
using avi::kListHeadBytes;

// Reading apart from the window is given in proportion to the bytes walked, and a little. A read
// from the system costs at least as much as a page of bytes, however few it reads.
constexpr std::uint64_t kFarPerWalkedByte = 2;
constexpr std::uint64_t kFarBytes = 4 << 20;
constexpr std::uint64_t kLeastFarReadBytes = 4096;
// Where the walk steps on through the window, so much of what follows is read with its head.
constexpr std::size_t kStepBytes = 4096;
// A run of zeros this long is read past in blocks of its own, outside the window, each twice as
// large as the one before up to the last size.
constexpr std::uint64_t kLeastRunInBlocks = 4 << 20;
constexpr std::uint64_t kMostZeroBlockBytes = 4 << 20;
constexpr std::uint64_t kNoRun = UINT64_MAX;

/// Whether a chunk's head can begin with this character: a stream's number, or one of the codes
/// that stand among the chunks.
bool CanBegin(char c) {
    return IsDigit(c) || c == 'i' || c == 'J' || c == 'L' || c == 'R';
}

/// How many of the bytes are zeros before the first that is not. Long runs are passed 64 bytes at
/// a time.
std::size_t LeadingZeros(const char* bytes, std::size_t count) {
    constexpr std::size_t kStride = 64;
    std::size_t i = 0;
    for (; i + kStride <= count; i += kStride) {
        std::uint64_t any = 0;
        for (std::size_t j = 0; j < kStride; j += sizeof any) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i + j, sizeof word);
            any |= word;
        }
        if (any != 0) break;
    }
    while (i < count && bytes[i] == 0) ++i;
    return i;
}

std::size_t TrailingZeros(const char* bytes, std::size_t count) {
    std::size_t zeros = 0;
    while (zeros < count && bytes[count - 1 - zeros] == 0) ++zeros;
    return zeros;
}

}  // namespace

AviHeads::AviHeads(AviFile& file, const AviVideoStream& stream) : m_file(file), m_stream(stream) {}

AviHeads::Kind AviHeads::KindOf(std::uint32_t code) const {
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
        const bool audio = type == "wb";
        if ((streamType == FourCc("auds") && !audio) ||
            (streamType == FourCc("vids") && (audio || type == "tx"))) {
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

AviHeads::Head AviHeads::Judge(std::uint64_t at, std::string_view bytes,
                               bool afterIndexCounts) const {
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
    head.saneSize = !ofAStream || head.size <= avi::kMostChunkBytes;
    if (ofAStream && m_afterIndex && afterIndexCounts) head.kind = Kind::Damaged;
    return head;
}

AviHeads::Head AviHeads::Stand(std::uint64_t at) {
    // Passing large chunks reads only their heads, not a window at each.
    const bool step = at < m_stood || at - m_stood < AviFile::kWindowBytes;
    m_stood = at;
    m_walked = std::max(m_walked, at);
    const std::string_view bytes =
        Read(at, step && m_file.HeldFrom(at) < kListHeadBytes ? kStepBytes : kListHeadBytes);
    return Judge(at, bytes.substr(0, kListHeadBytes), true);
}

AviHeads::Head AviHeads::At(std::uint64_t at) {
    if (!MayRead(at, kListHeadBytes)) return {at};
    return Judge(at, Read(at, kListHeadBytes), true);
}

AviHeads::Head AviHeads::AtAnyPlace(std::uint64_t at) {
    if (!MayRead(at, kListHeadBytes)) return {at};
    return Judge(at, Read(at, kListHeadBytes), false);
}

bool AviHeads::Whole(const Head& head) const {
    return head.kind != Kind::Damaged && head.saneSize && head.DataEnd() <= m_file.Size();
}

bool AviHeads::CanFollowWith(std::uint64_t at, std::string_view bytes) const {
    if (at == m_file.Size()) return true;
    if (at > m_file.Size()) return false;
    // A file cut within a head leaves the chunk before it whole. A kind of chunk that this reader
    // does not know is more likely a picture's bytes.
    if (at + kHeadBytes > m_file.Size()) return true;
    const Kind kind = Judge(at, bytes, true).kind;
    return kind != Kind::Damaged && kind != Kind::Unknown;
}

bool AviHeads::AnyCanFollow(std::uint64_t from, std::uint64_t count) {
    return AnyCanFollow(from, count, false);
}

bool AviHeads::AnyCanFollow(std::uint64_t from, std::uint64_t count, bool always) {
    const std::uint64_t size = m_file.Size();
    // Places at or just before the file's end need no bytes.
    for (std::uint64_t at = from; at < from + count && at <= size; ++at) {
        if (at + kHeadBytes > size) return true;
    }
    if (from + kHeadBytes > size) return false;
    const auto span = static_cast<std::size_t>(count - 1 + kListHeadBytes);
    if (!always && !MayRead(from, span)) return false;
    const std::string_view bytes = Read(from, span);
    for (std::size_t i = 0; i < count && i < bytes.size(); ++i) {
        if (CanFollowWith(from + i, bytes.substr(i, kListHeadBytes))) return true;
    }
    return false;
}

std::optional<std::uint64_t> AviHeads::NextAfter(const Head& head) {
    return NextAfter(head, false);
}

std::optional<std::uint64_t> AviHeads::Step(const Head& head) {
    return NextAfter(head, true);
}

std::optional<std::uint64_t> AviHeads::NextAfter(const Head& head, bool always) {
    if (AnyCanFollow(head.End(), 1, always)) return head.End();
    const std::uint64_t unpadded = head.End() - head.size % 2 * avi::kMissingPadBytes;
    if (unpadded != head.End() && AnyCanFollow(unpadded, 1, always)) return unpadded;
    return std::nullopt;
}

bool AviHeads::Intact(const Head& head) {
    if (head.kind == Kind::List) {
        return head.type == FourCc("movi") || head.type == FourCc("rec ") ||
               head.type == FourCc("AVIX");
    }
    return Whole(head) && NextAfter(head).has_value();
}

std::optional<std::string_view> AviHeads::ReadBack(std::uint64_t at, std::size_t count) {
    if (!MayRead(at, count)) return std::nullopt;
    return Read(at, count);
}

std::uint32_t AviHeads::Number(std::uint64_t at) {
    if (!MayRead(at, sizeof(std::uint32_t))) return 0;
    return LittleEndian32(Read(at, sizeof(std::uint32_t)), 0);
}

std::uint64_t AviHeads::NextPlausible(std::uint64_t at, std::uint64_t until, bool ofAStream) {
    until = std::min(until, m_file.Size());
    // No chunk begins inside a run of zeros: one found before is not read again.
    std::uint64_t runBegin = kNoRun;
    if (at >= m_zeros.begin && at < m_zeros.end) {
        if (!m_zeros.bounded) runBegin = m_zeros.begin;
        at = std::min(m_zeros.end, until);
    }
    while (at < until) {
        m_walked = std::max(m_walked, at);
        // The window is asked for no more than it holds, so that it moves on only once its bytes
        // are passed.
        const std::uint64_t held = m_file.HeldFrom(at);
        const std::string_view bytes =
            Read(at, static_cast<std::size_t>(std::min<std::uint64_t>(
                         until - at, held >= kStepBytes ? held : AviFile::kWindowBytes)));
        if (bytes.empty()) break;
        const std::size_t leading = LeadingZeros(bytes.data(), bytes.size());
        if (runBegin == kNoRun && leading > 0) runBegin = at;
        if (leading == bytes.size()) {
            at += leading;
            if (at - runBegin >= kLeastRunInBlocks) {
                // A long run is passed outside the window.
                const std::uint64_t end = ZerosEnd(at, until, at - runBegin);
                Found({runBegin, end, end < until});
                if (end < until) runBegin = kNoRun;
                at = end;
            }
            continue;
        }
        if (runBegin != kNoRun) {
            Found({runBegin, at + leading, true});
            runBegin = kNoRun;
        }
        for (std::size_t i = leading; i < bytes.size(); ++i) {
            if (ofAStream ? IsDigit(bytes[i]) : CanBegin(bytes[i])) return at + i;
        }
        const std::size_t trailing = TrailingZeros(bytes.data(), bytes.size());
        if (trailing > 0) runBegin = at + bytes.size() - trailing;
        at += bytes.size();
    }
    if (runBegin != kNoRun && runBegin < until) Found({runBegin, until, false});
    return until;
}

std::uint64_t AviHeads::ZerosEnd(std::uint64_t from, std::uint64_t until, std::uint64_t seen) {
    // Blocks no larger than the zeros already passed read no more than twice what a run holds.
    std::uint64_t blockBytes = std::clamp<std::uint64_t>(seen, kStepBytes, kMostZeroBlockBytes);
    for (std::uint64_t at = from; at < until;) {
        const std::uint64_t count = std::min(until - at, blockBytes);
        std::string_view bytes;
        if (count <= AviFile::kWindowBytes) {
            bytes = Read(at, static_cast<std::size_t>(count));
        } else {
            m_block.resize(kMostZeroBlockBytes);
            if (m_file.Read(at, static_cast<std::size_t>(count), m_block.data())) {
                bytes = {reinterpret_cast<const char*>(m_block.data()),
                         static_cast<std::size_t>(count)};
            }
        }
        if (bytes.empty()) return at;
        const std::size_t leading = LeadingZeros(bytes.data(), bytes.size());
        if (leading < bytes.size()) return at + leading;
        at += bytes.size();
        m_walked = std::max(m_walked, at);
        blockBytes = std::min(2 * blockBytes, kMostZeroBlockBytes);
    }
    return until;
}

void AviHeads::Found(const Zeros& zeros) {
    // A few zeros among other bytes leave a long run known before.
    if (zeros.end - zeros.begin >= kStepBytes ||
        zeros.end - zeros.begin >= m_zeros.end - m_zeros.begin) {
        m_zeros = zeros;
    }
}

bool AviHeads::AllZero(std::uint64_t begin, std::uint64_t end) {
    end = std::min(end, m_file.Size());
    if (begin >= end) return true;
    // What was found of a run of zeros is not read again: a stretch that begins before it is read
    // up to it.
    if (begin < m_zeros.begin && m_zeros.begin < end) {
        if (ZerosEnd(begin, m_zeros.begin, 0) < m_zeros.begin) return false;
        m_zeros.begin = begin;
    }
    if (begin >= m_zeros.begin && begin <= m_zeros.end) {
        if (end <= m_zeros.end) return true;
        if (m_zeros.bounded) return false;
        m_zeros.end = ZerosEnd(m_zeros.end, end, 0);
        m_zeros.bounded = m_zeros.end < end;
        return !m_zeros.bounded;
    }
    // A run found here is kept where it is longer than the one known.
    const std::uint64_t zerosEnd = ZerosEnd(begin, end, 0);
    if (zerosEnd - begin > m_zeros.end - m_zeros.begin) m_zeros = {begin, zerosEnd, zerosEnd < end};
    return zerosEnd >= end;
}

std::string_view AviHeads::Read(std::uint64_t at, std::size_t count) {
    const std::uint64_t far = m_file.FarBytesRead();
    const std::string_view bytes = m_file.Peek(at, count);
    const std::uint64_t farRead = m_file.FarBytesRead() - far;
    if (farRead > 0) m_spent += std::max(farRead, kLeastFarReadBytes);
    return bytes;
}

bool AviHeads::MayRead(std::uint64_t at, std::size_t count) const {
    if (m_file.HeldFrom(at) >= count || m_file.MovesOn(at)) return true;
    const std::uint64_t allowed = kFarPerWalkedByte * m_walked + kFarBytes;
    return m_spent + std::max<std::uint64_t>(count, kLeastFarReadBytes) <= allowed;
}
