#include "imports/reelkin/avi_lost_chunks.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using avi::kHeadBytes;
using avi::kListHeadBytes;
using Kind = AviHeads::Kind;

// The first bytes of the last intact chunks tell how the stream's chunks begin, where they share
// at least two.
constexpr std::size_t kStartBytes = 4;
constexpr std::size_t kStartsKept = 4;
constexpr std::size_t kLeastCommonStart = 2;
constexpr int kChunksLookedAhead = 16;
// The sizes of the last intact chunks tell how long the stream's chunks are; a stretch shorter
// than this is not taken for one by its length alone.
constexpr std::size_t kSizesKept = 8;
constexpr std::uint64_t kLeastLengthTold = 64;
// A destroyed code is still one of the stream's where so many of its characters are.
constexpr int kLegibleCharacters = 2;
// Bytes added inside a chunk are told by a run of zeros as long as they are, or by a run of bytes
// that stand again as far on, as long as they are or this long.
constexpr std::uint64_t kLeastCopiedBytes = 256;

}  // namespace

void AviLostChunks::Took(const Head& head, bool intact) {
    m_lastTaken = head.Data();
    if (!intact) return;
    if (head.kind != Kind::Video) {
        m_otherSizes.push_back(head.size);
        if (m_otherSizes.size() > kSizesKept) m_otherSizes.pop_front();
        return;
    }
    if (head.size < kStartBytes) return;
    const std::optional<std::string_view> start = m_heads.ReadBack(head.Data(), kStartBytes);
    if (!start) return;
    m_starts.emplace_back(*start);
    m_sizes.push_back(head.size);
    if (m_starts.size() > kStartsKept) m_starts.pop_front();
    if (m_sizes.size() > kSizesKept) m_sizes.pop_front();
}

bool AviLostChunks::WasVideoChunk(const Head& head, std::uint64_t next, bool afterMovi) {
    // Less than a head, or just a list's head destroyed, stands for no chunk: no picture is as
    // small as what is left.
    const std::uint64_t length = next - head.at;
    if (head.kind == Kind::Other || afterMovi || length < kHeadBytes || length == kListHeadBytes ||
        HoldsPartIndex(head) || m_heads.AllZero(head.at, next) || !LikelyVideo(head.code)) {
        return false;
    }
    // Where every chunk of the stream has one size, the stretch that one of them left is as long.
    const bool oneSize = m_sizes.size() >= 2 &&
                         std::all_of(m_sizes.begin(), m_sizes.end(),
                                     [this](std::uint32_t s) { return s == m_sizes.front(); });
    // The stretch is as long as a chunk's head and data, and a byte more: its pad, or one added.
    const auto fits = [length](std::uint64_t size) {
        return length == size + kHeadBytes || length == size + kHeadBytes + 1;
    };
    if (oneSize) return fits(m_sizes.front());
    // A stretch as long as the other streams' last chunks was one of theirs.
    if (std::any_of(m_otherSizes.begin(), m_otherSizes.end(), fits)) return false;
    // Zeros or a copy of some bytes added inside the chunk before are no chunk.
    if (m_lastTaken < head.at && BytesAdded(m_lastTaken, next, length)) return false;
    // Else something of the head or the data must still show one of the stream's chunks: its size
    // fits the stretch, its code is half legible, its data begin as the stream's others do, or, in
    // a file of that stream alone, the stretch is about as long as they are.
    if (fits(head.size)) return true;
    const std::string code = CodeText(head.code);
    for (const std::uint32_t own : {m_stream.CompressedCode(), m_stream.BitmapCode()}) {
        const std::string ours = CodeText(own);
        if (std::inner_product(code.begin(), code.end(), ours.begin(), 0, std::plus<>(),
                               std::equal_to<>()) >= kLegibleCharacters) {
            return true;
        }
    }
    // Where only the head was lost, the data begin where it stood.
    const std::string start = CommonStart(next);
    if (start.size() >= kLeastCommonStart &&
        (Begins(head.Data(), start) || Begins(head.at, start))) {
        return true;
    }
    // Chunks of other streams make lengths tell nothing.
    if (m_sizes.size() < 2 || length < kLeastLengthTold || m_stream.streamTypes.size() > 1) {
        return false;
    }
    const auto [least, most] = std::minmax_element(m_sizes.begin(), m_sizes.end());
    return length >= *least / 2 + kHeadBytes && length <= 2 * std::uint64_t{*most} + kHeadBytes;
}

std::string AviLostChunks::CommonStart(std::uint64_t next) {
    std::vector<std::string> starts(m_starts.begin(), m_starts.end());
    // At the beginning, the next chunks after the stretch tell.
    std::uint64_t at = next;
    for (int looked = 0;
         starts.size() < 2 && looked < kChunksLookedAhead && at + kHeadBytes <= m_heads.FileSize();
         ++looked) {
        const Head head = m_heads.At(at);
        const std::optional<std::uint64_t> after =
            m_heads.Whole(head) ? m_heads.NextAfter(head) : std::nullopt;
        if (!after || head.kind == Kind::List) break;
        if (head.kind == Kind::Video && head.size >= kStartBytes) {
            const std::optional<std::string_view> start =
                m_heads.ReadBack(head.Data(), kStartBytes);
            if (!start) break;
            starts.emplace_back(*start);
        }
        at = *after;
    }
    if (starts.size() < 2) return {};
    std::size_t common = kStartBytes;
    for (const std::string& start : starts) {
        common = std::min<std::size_t>(
            common, std::mismatch(start.begin(), start.end(), starts.front().begin()).first -
                        start.begin());
    }
    return starts.front().substr(0, common);
}

bool AviLostChunks::BytesAdded(std::uint64_t begin, std::uint64_t end, std::uint64_t length) {
    if (end - begin > AviFile::kWindowBytes) return false;
    const std::optional<std::string_view> read =
        m_heads.ReadBack(begin, static_cast<std::size_t>(end - begin));
    if (!read) return false;
    const std::string_view bytes = *read;
    const std::uint64_t copied = std::min<std::uint64_t>(length, kLeastCopiedBytes);
    std::uint64_t zeros = 0;
    std::uint64_t same = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        zeros = bytes[i] == 0 ? zeros + 1 : 0;
        same = i + length < bytes.size() && bytes[i] == bytes[i + length] ? same + 1 : 0;
        if (zeros >= length || same >= copied) return true;
    }
    return false;
}

bool AviLostChunks::HoldsPartIndex(const Head& head) {
    const auto& listed = m_stream.partIndexes;
    if (std::any_of(listed.begin(), listed.end(), [&](const AviVideoStream::PartIndex& index) {
            return index.head == head.at;
        })) {
        return true;
    }
    // It begins by saying that its entries are of two numbers and list the chunks of a stream:
    // most of that must stand.
    const std::optional<std::string_view> data =
        m_heads.ReadBack(head.Data(), avi::kIndexChunkIdAt + 4);
    if (!data || data->size() < avi::kIndexChunkIdAt + 4) return false;
    const int agreeing =
        (LittleEndian16(*data, avi::kIndexLongsAt) == avi::kPartIndexLongs) +
        ((*data)[avi::kIndexSubTypeAt] == 0) + ((*data)[avi::kIndexTypeAt] == avi::kIndexOfChunks) +
        (m_heads.KindOf(LittleEndian32(*data, avi::kIndexChunkIdAt)) != Kind::Damaged);
    return agreeing >= 3;
}

bool AviLostChunks::Begins(std::uint64_t at, const std::string& bytes) {
    const std::optional<std::string_view> read = m_heads.ReadBack(at, bytes.size());
    return read && *read == bytes;
}

bool AviLostChunks::LikelyVideo(std::uint32_t code) const {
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
