#include "imports/reelkin/avi_index.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

namespace {

constexpr std::uint64_t kHeadBytes = 8;

// An index chunk lists the chunks of one stream in one part: its entries' size in 4-byte numbers,
// its kind, how many it has, the code of the chunks and the place from which their offsets count.
constexpr std::size_t kIndexLongsAt = 0;
constexpr std::size_t kIndexSubTypeAt = 2;
constexpr std::size_t kIndexTypeAt = 3;
constexpr std::size_t kIndexEntriesAt = 4;
constexpr std::size_t kIndexChunkIdAt = 8;
constexpr std::size_t kIndexBaseAt = 12;
constexpr std::size_t kIndexHeaderBytes = 24;
constexpr std::size_t kPartIndexEntryBytes = 8;
constexpr std::uint16_t kPartIndexLongs = 2;
constexpr std::uint8_t kIndexOfChunks = 1;
constexpr std::uint32_t kNotAKeyframe = 1u << 31;

// An entry of the closing index: the chunk's code, flags, offset and size.
constexpr std::size_t kIdx1EntryBytes = 16;
constexpr std::size_t kIdx1OffsetAt = 8;
constexpr std::size_t kIdx1SizeAt = 12;
// Enough entries to tell from where their offsets count, and how many of them must find their
// chunks for that.
constexpr std::size_t kEntriesToTellBase = 16;
constexpr int kEntriesThatTellBase = 3;

constexpr std::uint64_t Padded(std::uint64_t size) {
    return size + size % 2;
}

/// Where the next RIFF part begins after `from`, else the file's end.
std::uint64_t NextPart(AviFile& file, std::uint64_t from) {
    for (std::uint64_t at = from; at < file.Size(); at += AviFile::kWindowBytes - 12) {
        const std::string_view bytes = file.Peek(at, AviFile::kWindowBytes);
        for (std::size_t found = bytes.find("RIFF"); found != std::string_view::npos;
             found = bytes.find("RIFF", found + 1)) {
            if (bytes.substr(found + kHeadBytes, 4) == "AVIX") return at + found;
        }
        if (bytes.size() < AviFile::kWindowBytes) break;
    }
    return file.Size();
}

/// The place nearest to `stated` where `code` begins a chunk that `fits` takes, within
/// `kAviMostMovedBytes` of it.
std::optional<std::uint64_t> FindNear(AviFile& file, std::uint64_t stated, std::string_view code,
                                      const std::function<bool(std::uint64_t)>& fits) {
    const std::uint64_t block = AviFile::kWindowBytes - code.size();
    const auto distance = [stated](std::uint64_t at) {
        return at > stated ? at - stated : stated - at;
    };
    for (std::uint64_t near = 0; near < kAviMostMovedBytes; near += block) {
        std::optional<std::uint64_t> best;
        // Each block is read with the first bytes of the next, so that no code is missed where
        // two meet.
        const auto search = [&](std::uint64_t begin, std::uint64_t end) {
            end = std::min(end, file.Size());
            if (begin >= end) return;
            const std::string bytes(file.Peek(begin, end - begin + code.size() - 1));
            for (std::size_t found = bytes.find(code); found != std::string::npos;
                 found = bytes.find(code, found + 1)) {
                const std::uint64_t at = begin + found;
                if (at >= end) break;
                if ((!best || distance(at) < distance(*best)) && fits(at)) best = at;
            }
        };
        search(stated + near, stated + near + block);
        if (stated > near) search(stated - std::min(stated, near + block), stated - near);
        if (best) return best;
        if (stated + near >= file.Size() && stated <= near) break;
    }
    return std::nullopt;
}

/// The entries of an `idx1` chunk stated at `stated`, whose data lie in [begin, end), and whose
/// offsets count from the movi list's code or from the file's start: whichever finds the entries'
/// codes where they point. Where its head is destroyed, only entries that name a stream's chunk
/// are taken.
void ReadIdx1(AviFile& file, std::uint64_t stated, std::uint64_t begin, std::uint64_t end,
              std::uint64_t moviCode, bool headDestroyed, AviIndex::Entries& entries) {
    end = std::min(end, file.Size());
    if (end <= begin) return;
    const std::size_t count = (end - begin) / kIdx1EntryBytes;
    AviIndex::Entries read;
    read.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view entry = file.Peek(begin + i * kIdx1EntryBytes, kIdx1EntryBytes);
        const std::uint32_t code = LittleEndian32(entry, 0);
        if (headDestroyed && !IsStreamChunkCode(code)) continue;
        read.push_back(
            {LittleEndian32(entry, kIdx1OffsetAt), code, LittleEndian32(entry, kIdx1SizeAt)});
    }
    int fromMovi = 0;
    int fromStart = 0;
    for (std::size_t i = 0; i < std::min(read.size(), kEntriesToTellBase); ++i) {
        fromMovi += file.Number(moviCode + read[i].head) == read[i].code;
        fromStart += file.Number(read[i].head) == read[i].code;
    }
    // Where bytes lost or added before the chunks leave too few codes where the entries point,
    // offsets from the movi list are those smaller than where it stands.
    const bool told = std::max(fromMovi, fromStart) >= kEntriesThatTellBase;
    const bool fromList = told ? fromMovi >= fromStart : read.empty() || read[0].head < moviCode;
    const std::uint64_t base = fromList ? moviCode : 0;
    // The chunks that an index lists stand before it.
    for (AviIndexEntry& entry : read) {
        entry.head += base;
        if (entry.head < stated) entries.push_back(entry);
    }
}

/// Whether an `idx1` chunk begins at `at`: its entries are whole and the first names a stream's
/// chunk.
bool Idx1At(AviFile& file, std::uint64_t at) {
    const std::uint32_t size = file.Number(at + 4);
    return file.Number(at) == FourCc("idx1") && size >= kIdx1EntryBytes &&
           size % kIdx1EntryBytes == 0 && IsStreamChunkCode(file.Number(at + kHeadBytes));
}

/// Whether an `ix##` chunk that lists the chunks of `chunkCode` begins at `at`.
bool PartIndexAt(AviFile& file, std::uint64_t at, std::uint32_t chunkCode) {
    const std::string header(file.Peek(at, kHeadBytes + kIndexHeaderBytes));
    if (header.size() < kHeadBytes + kIndexHeaderBytes) return false;
    const std::string_view data = std::string_view(header).substr(kHeadBytes);
    return header.starts_with("ix") && LittleEndian16(data, kIndexLongsAt) == kPartIndexLongs &&
           data[kIndexSubTypeAt] == 0 && data[kIndexTypeAt] == kIndexOfChunks &&
           LittleEndian32(data, kIndexChunkIdAt) == chunkCode;
}

/// Whether the `ix##` chunk at `at` is the one stated at `stated`, which stands after the chunks
/// that it lists, not another part's: its last chunk ends just before that place.
bool ListsChunksJustBefore(AviFile& file, std::uint64_t at, std::uint64_t stated) {
    const std::string header(file.Peek(at + kHeadBytes, kIndexHeaderBytes));
    const std::uint32_t count = LittleEndian32(header, kIndexEntriesAt);
    const std::uint32_t size = file.Number(at + 4);
    if (count == 0 || size < kIndexHeaderBytes ||
        count > (size - kIndexHeaderBytes) / kPartIndexEntryBytes) {
        return false;
    }
    const std::uint64_t last =
        at + kHeadBytes + kIndexHeaderBytes + (count - 1) * std::uint64_t{kPartIndexEntryBytes};
    const std::uint64_t end = LittleEndian64(header, kIndexBaseAt) + file.Number(last) +
                              (file.Number(last + 4) & ~kNotAKeyframe);
    return end <= stated && stated - end <= kAviMostMovedBytes;
}

/// The entries of the `ix##` chunk at `head`, stated at `stated`.
void ReadPartIndex(AviFile& file, std::uint64_t head, std::uint64_t stated,
                   AviIndex::Entries& entries) {
    const std::uint32_t size = file.Number(head + 4);
    if (head + kHeadBytes + size > file.Size()) return;
    const std::string header(file.Peek(head + kHeadBytes, kIndexHeaderBytes));
    const std::uint32_t chunkCode = LittleEndian32(header, kIndexChunkIdAt);
    const std::uint64_t base = LittleEndian64(header, kIndexBaseAt);
    const std::size_t count = std::min<std::size_t>(
        LittleEndian32(header, kIndexEntriesAt),
        (size - std::min<std::size_t>(size, kIndexHeaderBytes)) / kPartIndexEntryBytes);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view entry = file.Peek(
            head + kHeadBytes + kIndexHeaderBytes + i * kPartIndexEntryBytes, kPartIndexEntryBytes);
        // An entry points at the chunk's data.
        const std::uint64_t data = base + LittleEndian32(entry, 0);
        if (data < kHeadBytes || data - kHeadBytes >= stated) continue;
        entries.push_back(
            {data - kHeadBytes, chunkCode, LittleEndian32(entry, 4) & ~kNotAKeyframe});
    }
}

/// Reads the closing index of the first part, where the chunks after its movi list lead to it,
/// else where it is found near there.
void ReadClosingIndex(AviFile& file, const AviVideoStream& stream, AviIndex::Entries& entries,
                      std::vector<AviIndexChunk>& chunks) {
    if (stream.moviCode < kHeadBytes) return;
    const std::uint64_t moviList = stream.moviCode - kHeadBytes;
    const std::uint64_t stated = moviList + kHeadBytes + Padded(file.Number(moviList + 4));
    // Only padding stands between the movi list and its index. Where a stream's chunk or an
    // entry stands instead, bytes were lost or added before.
    std::optional<std::uint64_t> destroyed;
    for (std::uint64_t at = stated; at + kHeadBytes <= file.Size();) {
        const std::uint32_t code = file.Number(at);
        if (code == FourCc("idx1")) {
            chunks.push_back({at, at});
            break;
        }
        if (!IsPrintableCode(code)) destroyed = at;
        if (!IsPrintableCode(code) || IsStreamChunkCode(code) || code == FourCc("RIFF") ||
            code == FourCc("LIST")) {
            break;
        }
        at += kHeadBytes + Padded(file.Number(at + 4));
    }
    const auto idx1 = [&file](std::uint64_t at) { return Idx1At(file, at); };
    if (chunks.empty()) {
        if (const std::optional<std::uint64_t> found = FindNear(file, stated, "idx1", idx1)) {
            chunks.push_back({stated, *found});
        }
    }
    // A movi list whose size is destroyed says nothing of where its index stands: it is looked
    // for at the end, and its place is not known.
    std::optional<AviIndexChunk> unplaced;
    if (chunks.empty() && stated > file.Size()) {
        if (const std::optional<std::uint64_t> found = FindNear(file, file.Size(), "idx1", idx1)) {
            unplaced = {file.Size(), *found};
        }
    }
    if (!chunks.empty() || unplaced) {
        const auto [at, found] = unplaced ? *unplaced : chunks.back();
        ReadIdx1(file, at, found + kHeadBytes, found + kHeadBytes + file.Number(found + 4),
                 stream.moviCode, false, entries);
    } else if (destroyed) {
        // A head destroyed here is most likely the closing index's: what stands of its entries,
        // up to the next part, is read.
        ReadIdx1(file, *destroyed, *destroyed + kHeadBytes, NextPart(file, *destroyed),
                 stream.moviCode, true, entries);
    }
}

}  // namespace

AviIndex::AviIndex(Entries entries, std::vector<AviIndexChunk> chunks, const AviVideoStream& stream)
    : m_entries(std::move(entries)),
      m_chunks(std::move(chunks)),
      m_compressedCode(stream.CompressedCode()),
      m_bitmapCode(stream.BitmapCode()) {
    std::stable_sort(
        m_entries.begin(), m_entries.end(),
        [](const AviIndexEntry& a, const AviIndexEntry& b) { return a.head < b.head; });
    for (const AviIndexEntry& entry : m_entries) {
        if (IsVideo(entry) && (m_videoHeads.empty() || m_videoHeads.back() != entry.head)) {
            m_videoHeads.push_back(entry.head);
        }
    }
    m_bySize.resize(m_entries.size());
    for (std::size_t i = 0; i < m_bySize.size(); ++i) m_bySize[i] = i;
    std::sort(m_bySize.begin(), m_bySize.end(), [this](std::size_t a, std::size_t b) {
        const AviIndexEntry& x = m_entries[a];
        const AviIndexEntry& y = m_entries[b];
        return std::tie(x.code, x.size, x.head) < std::tie(y.code, y.size, y.head);
    });
}

std::pair<AviIndex::Entries::const_iterator, AviIndex::Entries::const_iterator> AviIndex::At(
    std::uint64_t head) const {
    const auto first = std::lower_bound(
        m_entries.begin(), m_entries.end(), head,
        [](const AviIndexEntry& entry, std::uint64_t place) { return entry.head < place; });
    return {first, After(head)};
}

AviIndex::Entries::const_iterator AviIndex::After(std::uint64_t head) const {
    return std::upper_bound(
        m_entries.begin(), m_entries.end(), head,
        [](std::uint64_t place, const AviIndexEntry& entry) { return place < entry.head; });
}

std::size_t AviIndex::VideoBefore(std::uint64_t head) const {
    return static_cast<std::size_t>(
        std::lower_bound(m_videoHeads.begin(), m_videoHeads.end(), head) - m_videoHeads.begin());
}

bool AviIndex::IsVideo(const AviIndexEntry& entry) const {
    return entry.code == m_compressedCode || entry.code == m_bitmapCode;
}

std::vector<AviIndex::Entries::const_iterator> AviIndex::Like(std::uint32_t code,
                                                              std::uint32_t size,
                                                              std::uint64_t near,
                                                              std::uint64_t placedAfter,
                                                              std::size_t most) const {
    const auto key = [this](std::size_t i) {
        const AviIndexEntry& entry = m_entries[i];
        return std::tuple(entry.code, entry.size, entry.head);
    };
    // Entries of the code and size stated after `placedAfter`, in the order of their places.
    const auto begin =
        std::upper_bound(m_bySize.begin(), m_bySize.end(), std::tuple(code, size, placedAfter),
                         [&](const auto& sought, std::size_t i) { return sought < key(i); });
    const auto end =
        std::upper_bound(begin, m_bySize.end(), std::tuple(code, size, UINT64_MAX),
                         [&](const auto& sought, std::size_t i) { return sought < key(i); });
    auto later = std::lower_bound(begin, end, near, [this](std::size_t i, std::uint64_t place) {
        return m_entries[i].head < place;
    });
    auto before = later;
    std::vector<Entries::const_iterator> nearest;
    const auto distance = [&](std::size_t i) {
        const std::uint64_t head = m_entries[i].head;
        return head > near ? head - near : near - head;
    };
    while (nearest.size() < most && (before != begin || later != end)) {
        const bool takeAfter =
            before == begin || (later != end && distance(*later) <= distance(*std::prev(before)));
        const std::size_t i = takeAfter ? *later++ : *--before;
        nearest.push_back(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return nearest;
}

bool AviIndex::Covers(std::uint64_t head, std::uint64_t margin) const {
    return !m_entries.empty() && head + margin >= m_entries.front().head &&
           head <= m_entries.back().head + margin;
}

std::optional<std::uint64_t> AviIndex::StatedPlaceOf(std::uint64_t found) const {
    for (const AviIndexChunk& chunk : m_chunks) {
        if (chunk.found == found) return chunk.stated;
    }
    return std::nullopt;
}

AviIndex ReadAviIndex(AviFile& file, const AviVideoStream& stream) {
    AviIndex::Entries entries;
    std::vector<AviIndexChunk> chunks;
    ReadClosingIndex(file, stream, entries, chunks);
    for (const AviVideoStream::PartIndex& listed : stream.partIndexes) {
        std::optional<std::uint64_t> found;
        if (PartIndexAt(file, listed.head, listed.chunkCode)) {
            found = listed.head;
        } else {
            const char digits[] = {'i', 'x', static_cast<char>(listed.chunkCode & 0xff),
                                   static_cast<char>(listed.chunkCode >> 8 & 0xff)};
            found = FindNear(file, listed.head, std::string_view(digits, 4), [&](std::uint64_t at) {
                return PartIndexAt(file, at, listed.chunkCode) &&
                       ListsChunksJustBefore(file, at, listed.head);
            });
        }
        if (!found) continue;
        const bool taken = std::any_of(chunks.begin(), chunks.end(),
                                       [&](const AviIndexChunk& c) { return c.found == *found; });
        if (taken) continue;
        chunks.push_back({listed.head, *found});
        ReadPartIndex(file, *found, listed.head, entries);
    }
    return AviIndex(std::move(entries), std::move(chunks), stream);
}
