#include "imports/reelkin/avi_index.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "imports/reelkin/avi_layout.h"

namespace {

using avi::kHeadBytes;
using avi::kIdx1EntryBytes;
using avi::kIdx1OffsetAt;
using avi::kIdx1SizeAt;
using avi::kIndexBaseAt;
using avi::kIndexChunkIdAt;
using avi::kIndexEntriesAt;
using avi::kIndexHeaderBytes;
using avi::kIndexLongsAt;
using avi::kIndexOfChunks;
using avi::kIndexSubTypeAt;
using avi::kIndexTypeAt;
using avi::kMostChunkBytes;
using avi::kNotAKeyframe;
using avi::kPartIndexEntryBytes;
using avi::kPartIndexLongs;
using avi::Padded;

// Enough entries to tell from where their offsets count, and how many of them must find their
// chunks for that.
constexpr std::size_t kEntriesToTellBase = 16;
constexpr int kEntriesThatTellBase = 3;

using Entries = std::vector<AviIndexEntry>;

// An index's entries are read through the file's window so many bytes at a time.
constexpr std::size_t kEntryBlockBytes = 1 << 16;

// An index of chunks out of order more than one in so many is none of this file's.
constexpr std::size_t kMostBackwards = 8;

/// The place nearest to `stated` where `code` begins a chunk that `fits` takes, within
/// `kAviMostMovedBytes` of it. Reads no more than `budget` bytes, and takes them from it.
std::optional<std::uint64_t> FindNear(AviFile& file, std::uint64_t stated, std::string_view code,
                                      const std::function<bool(std::uint64_t)>& fits,
                                      std::uint64_t& budget) {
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
            if (budget < end - begin) {
                budget = 0;
                return;
            }
            budget -= end - begin;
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
        if (budget == 0 || (stated + near >= file.Size() && stated <= near)) break;
    }
    return std::nullopt;
}

/// Calls `take` with each whole entry of `entryBytes` in [begin, end), read in blocks through the
/// window, until it gives false. `take` reads nothing of the file.
template <typename Take>
void ForEachEntry(AviFile& file, std::uint64_t begin, std::uint64_t end, std::size_t entryBytes,
                  Take take) {
    const std::size_t block = kEntryBlockBytes / entryBytes * entryBytes;
    for (std::uint64_t at = begin; at < end && end - at >= entryBytes;) {
        const std::string_view bytes =
            file.Peek(at, static_cast<std::size_t>(std::min<std::uint64_t>(
                              block, (end - at) / entryBytes * entryBytes)));
        const std::size_t whole = bytes.size() / entryBytes;
        if (whole == 0) return;
        for (std::size_t i = 0; i < whole; ++i) {
            if (!take(bytes.substr(i * entryBytes, entryBytes))) return;
        }
        at += whole * entryBytes;
    }
}

/// Room is made ahead for no more entries than this: past them, an index's stated size may be
/// that of zeros or of other bytes, and the room grows with the entries read.
constexpr std::size_t kMostEntriesAhead = 1 << 22;

/// A run of entries that cannot be any, so many bytes long, ends an index: it is no damage within
/// one, but what stands after its end, such as the zeros of room taken for a capture that stopped.
constexpr std::size_t kLongestRunOfNoEntries = 1 << 16;

/// Makes room in `entries` for `count` more, as many as an index states, but no more than
/// `kMostEntriesAhead`; growing it no less than twice at a time, so that many small index chunks
/// cost no copy each.
void Reserve(Entries& entries, std::size_t count) {
    count = std::min(count, kMostEntriesAhead);
    if (entries.capacity() - entries.size() >= count) return;
    entries.reserve(std::max(entries.size() + count, 2 * entries.capacity()));
}

/// Keeps the entries that one index chunk lists, those of `entries` from `first` on, unless they
/// cannot be a file's: most must name a chunk of one of its streams of a size that a chunk may
/// have, within the file as far as bytes added could move it, in the order of their places.
/// `passed` more, that could not be entries, were not kept among them.
void Admit(const AviFile& file, const AviVideoStream& stream, Entries& entries, std::size_t first,
           std::size_t passed = 0) {
    const std::size_t count = entries.size() - first + passed;
    std::size_t plausible = 0;
    std::size_t backwards = 0;
    for (std::size_t i = first; i < entries.size(); ++i) {
        const AviIndexEntry& entry = entries[i];
        const std::uint32_t code = entry.code;
        const std::size_t number = (code & 0xff) >= '0' && (code >> 8 & 0xff) >= '0'
                                       ? ((code & 0xff) - '0') * 10 + ((code >> 8 & 0xff) - '0')
                                       : SIZE_MAX;
        plausible += IsStreamChunkCode(code) && number < stream.streamTypes.size() &&
                     entry.size <= kMostChunkBytes &&
                     entry.head <= file.Size() + kAviMostMovedBytes;
        backwards += i > first && entry.head < entries[i - 1].head;
    }
    if (2 * plausible < count || kMostBackwards * backwards > count) {
        entries.resize(first);
        return;
    }
    // An index lists one chunk after another: an entry that goes back to the one before or
    // behind it is damaged, and so is one longer than any chunk. Where the entries on both sides
    // of such a one are sound, only its size is damaged: its place still tells where a chunk
    // stands, taken to reach the next entry's.
    std::uint64_t after = 0;
    std::size_t kept = first;
    std::uint32_t sizeBefore = kMostChunkBytes + 1;
    for (std::size_t i = first; i < entries.size(); ++i) {
        AviIndexEntry entry = entries[i];
        const bool soundBefore = sizeBefore <= kMostChunkBytes;
        sizeBefore = entry.size;
        if (entry.head < after) continue;
        if (entry.size > kMostChunkBytes) {
            const bool soundAfter = i + 1 < entries.size() &&
                                    entries[i + 1].size <= kMostChunkBytes &&
                                    entries[i + 1].head >= entry.head + kHeadBytes;
            if (!soundBefore || !soundAfter) continue;
            entry.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(
                entries[i + 1].head - entry.head - kHeadBytes, kMostChunkBytes));
        }
        entries[kept++] = entry;
        after = entry.head + kHeadBytes;
    }
    entries.resize(kept);
}

/// `check` of each of `count` places that `place` gives, asked in the order of the places, so that
/// each stretch of the file is read once through the window.
template <typename Place, typename Check>
std::vector<bool> InOrderOfPlaces(std::size_t count, Place place, Check check) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&place](std::size_t a, std::size_t b) { return place(a) < place(b); });
    std::vector<bool> holds(count);
    for (const std::size_t i : order) holds[i] = check(i);
    return holds;
}

/// The entries of an `idx1` chunk stated at `stated`, whose data lie in [begin, end), and whose
/// offsets count from the movi list's code or from the file's start: whichever finds the entries'
/// codes where they point. An entry whose code has a character that cannot be printed names no
/// chunk, as one of zeros: such entries are passed over, and a long run of them ends the index.
/// Where its head is destroyed, only entries that name a stream's chunk are taken, up to the first
/// that cannot be an entry.
void ReadIdx1(AviFile& file, const AviVideoStream& stream, std::uint64_t stated,
              std::uint64_t begin, std::uint64_t end, bool headDestroyed, Entries& entries) {
    const std::uint64_t moviCode = stream.moviCode;
    end = std::min(end, file.Size());
    if (end <= begin) return;
    const std::size_t first = entries.size();
    if (!headDestroyed) Reserve(entries, static_cast<std::size_t>((end - begin) / kIdx1EntryBytes));
    // Entries passed over before the last taken, and since.
    std::size_t passed = 0;
    std::size_t run = 0;
    ForEachEntry(file, begin, end, kIdx1EntryBytes, [&](std::string_view entry) {
        const std::uint32_t code = LittleEndian32(entry, 0);
        if (headDestroyed) {
            // A part's head ends the index too.
            if (!IsPrintableCode(code) || code == FourCc("RIFF")) return false;
            if (!IsStreamChunkCode(code)) return true;
        } else if (!IsPrintableCode(code)) {
            return ++run * kIdx1EntryBytes < kLongestRunOfNoEntries;
        }
        passed += run;
        run = 0;
        entries.push_back(
            {LittleEndian32(entry, kIdx1OffsetAt), code, LittleEndian32(entry, kIdx1SizeAt)});
        return true;
    });
    std::vector<std::pair<std::uint64_t, std::uint32_t>> codes;
    for (std::size_t i = first; i < std::min(entries.size(), first + kEntriesToTellBase); ++i) {
        codes.emplace_back(moviCode + entries[i].head, entries[i].code);
        codes.emplace_back(entries[i].head, entries[i].code);
    }
    const std::vector<bool> stand = InOrderOfPlaces(
        codes.size(), [&codes](std::size_t i) { return codes[i].first; },
        [&](std::size_t i) { return file.Number(codes[i].first) == codes[i].second; });
    int fromMovi = 0;
    int fromStart = 0;
    for (std::size_t i = 0; i < codes.size(); i += 2) {
        fromMovi += stand[i];
        fromStart += stand[i + 1];
    }
    // Where bytes lost or added before the chunks leave too few codes where the entries point,
    // offsets from the movi list are those smaller than where it stands.
    const bool told = std::max(fromMovi, fromStart) >= kEntriesThatTellBase;
    // What stands after a destroyed head is an index only where its entries find their chunks.
    if (headDestroyed && !told) {
        entries.resize(first);
        return;
    }
    const bool fromList =
        told ? fromMovi >= fromStart : entries.size() == first || entries[first].head < moviCode;
    const std::uint64_t base = fromList ? moviCode : 0;
    // The chunks that an index lists stand before it.
    std::size_t kept = first;
    for (std::size_t i = first; i < entries.size(); ++i) {
        AviIndexEntry entry = entries[i];
        entry.head += base;
        if (entry.head < stated) entries[kept++] = entry;
    }
    entries.resize(kept);
    Admit(file, stream, entries, first, passed);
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
/// that it lists, not another part's: its last chunk ends just before that place, and its chunks
/// begin after `previous`, where the part index before it was stated.
bool ListsChunksJustBefore(AviFile& file, std::uint64_t at, std::uint64_t stated,
                           std::uint64_t previous) {
    const std::string header(file.Peek(at + kHeadBytes, kIndexHeaderBytes));
    const std::uint32_t count = LittleEndian32(header, kIndexEntriesAt);
    const std::uint32_t size = file.Number(at + 4);
    if (count == 0 || size < kIndexHeaderBytes ||
        count > (size - kIndexHeaderBytes) / kPartIndexEntryBytes) {
        return false;
    }
    const std::uint64_t last =
        at + kHeadBytes + kIndexHeaderBytes + (count - 1) * std::uint64_t{kPartIndexEntryBytes};
    // Its chunks stand after the part index stated before it.
    const std::uint64_t base = LittleEndian64(header, kIndexBaseAt);
    const std::uint64_t end = base + file.Number(last) + (file.Number(last + 4) & ~kNotAKeyframe);
    return base >= previous && end <= stated && stated - end <= kAviMostMovedBytes;
}

/// The entries of the `ix##` chunk at `head`, stated at `stated`.
void ReadPartIndex(AviFile& file, const AviVideoStream& stream, std::uint64_t head,
                   std::uint64_t stated, Entries& entries) {
    const std::string header(file.Peek(head, kHeadBytes + kIndexHeaderBytes));
    const std::uint32_t size = LittleEndian32(header, 4);
    if (header.size() < kHeadBytes + kIndexHeaderBytes || head + kHeadBytes + size > file.Size()) {
        return;
    }
    const std::string_view data = std::string_view(header).substr(kHeadBytes);
    const std::uint32_t chunkCode = LittleEndian32(data, kIndexChunkIdAt);
    const std::uint64_t base = LittleEndian64(data, kIndexBaseAt);
    const std::size_t count = std::min<std::size_t>(
        LittleEndian32(data, kIndexEntriesAt),
        (size - std::min<std::size_t>(size, kIndexHeaderBytes)) / kPartIndexEntryBytes);
    const std::size_t first = entries.size();
    Reserve(entries, count);
    const std::uint64_t begin = head + kHeadBytes + kIndexHeaderBytes;
    ForEachEntry(file, begin, begin + count * std::uint64_t{kPartIndexEntryBytes},
                 kPartIndexEntryBytes, [&](std::string_view entry) {
                     // An entry points at the chunk's data; one of zeros, as a block written
                     // back leaves, points at the base itself, where no chunk's data begin.
                     const std::uint64_t at = base + LittleEndian32(entry, 0);
                     const bool zeroed = LittleEndian64(entry, 0) == 0;
                     if (!zeroed && at >= kHeadBytes && at - kHeadBytes < stated) {
                         entries.push_back({at - kHeadBytes, chunkCode,
                                            LittleEndian32(entry, 4) & ~kNotAKeyframe});
                     }
                     return true;
                 });
    Admit(file, stream, entries, first);
}

/// Reads the closing index of the first part, where the chunks after its movi list lead to it,
/// else where it is found near there.
void ReadClosingIndex(AviFile& file, const AviVideoStream& stream, Entries& entries,
                      std::vector<AviIndexChunk>& chunks, std::uint64_t& budget) {
    if (stream.moviCode < kHeadBytes) return;
    const std::uint64_t moviList = stream.moviCode - kHeadBytes;
    const std::uint64_t stated = moviList + kHeadBytes + Padded(file.Number(moviList + 4));
    // Only padding stands between the movi list and its index. Where a stream's chunk or an
    // entry stands instead, bytes were lost or added before.
    std::optional<std::uint64_t> destroyed;
    for (std::uint64_t at = stated; at + kHeadBytes <= file.Size();) {
        const std::uint32_t code = file.Number(at);
        if (code == FourCc("idx1")) {
            chunks.push_back({at, at, std::nullopt});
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
        if (const std::optional<std::uint64_t> found =
                FindNear(file, stated, "idx1", idx1, budget)) {
            chunks.push_back({stated, *found, std::nullopt});
        }
    }
    // A movi list whose size is destroyed says nothing of where its index stands: it is looked
    // for at the end, and its place is not known.
    std::optional<AviIndexChunk> unplaced;
    if (chunks.empty() && stated > file.Size()) {
        if (const std::optional<std::uint64_t> found =
                FindNear(file, file.Size(), "idx1", idx1, budget)) {
            unplaced = AviIndexChunk{file.Size(), *found, std::nullopt};
        }
    }
    if (!chunks.empty() || unplaced) {
        // The chunks that an index lists stand before it: before where it was stated, or before
        // where it was found where a movi list's size too small states it among the chunks; as
        // far as bytes lost could have moved it where its place is not known.
        const auto [at, found, framesBefore, anchors] = unplaced ? *unplaced : chunks.back();
        const std::size_t first = entries.size();
        ReadIdx1(file, stream, unplaced ? found + kAviMostMovedBytes : std::max(at, found),
                 found + kHeadBytes, found + kHeadBytes + file.Number(found + 4), false, entries);
        // Where it lists chunks after where it was stated, that place tells nothing of how far
        // the chunks before it moved.
        if (!unplaced &&
            std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
                        [at = at](const AviIndexEntry& e) { return e.head >= at; })) {
            chunks.back().anchors = false;
        }
    } else if (destroyed) {
        // A head destroyed here is most likely the closing index's: what stands of its entries is
        // read, as far as its size says where that size may be its own.
        const std::uint64_t data = *destroyed + kHeadBytes;
        const std::uint32_t size = file.Number(*destroyed + 4);
        const bool sized =
            size >= kIdx1EntryBytes && size % kIdx1EntryBytes == 0 && data + size <= file.Size();
        ReadIdx1(file, stream, *destroyed, data, sized ? data + size : file.Size(), true, entries);
    }
}

}  // namespace

static_assert(sizeof(AviIndexPlace) == 16, "a place is kept for each chunk listed");

namespace {

/// So many runs in order are merged; more are sorted as they stand.
constexpr std::size_t kMostRunsMerged = 1024;

/// Puts `items` in the order of `before` where they stand. Each index lists its chunks in order,
/// so they are a few runs in order, merged two by two with no more room than the shorter of two
/// takes; a run in order costs a look at each item.
template <typename Item, typename Before>
void Order(std::vector<Item>& items, Before before) {
    std::vector<std::size_t> runs{0};
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!before(items[i], items[i - 1])) continue;
        if (runs.size() == kMostRunsMerged) {
            std::sort(items.begin(), items.end(), before);
            return;
        }
        runs.push_back(i);
    }
    runs.push_back(items.size());
    const auto at = [&items](std::size_t i) {
        return items.begin() + static_cast<std::ptrdiff_t>(i);
    };
    while (runs.size() > 2) {
        std::vector<std::size_t> merged;
        for (std::size_t k = 0; k + 1 < runs.size(); k += 2) {
            merged.push_back(runs[k]);
            if (k + 2 < runs.size()) {
                std::inplace_merge(at(runs[k]), at(runs[k + 1]), at(runs[k + 2]), before);
            }
        }
        merged.push_back(items.size());
        runs = std::move(merged);
    }
}

}  // namespace

AviIndex::AviIndex(std::vector<AviIndexEntry> entries, std::vector<AviIndexChunk> chunks,
                   const AviVideoStream& stream)
    : m_entries(std::move(entries)), m_chunks(std::move(chunks)) {
    // The entries are the largest table, and are put in order where they stand. An entry that
    // says again what another of its place says tells nothing more.
    const auto key = [](const AviIndexEntry& entry) {
        return std::tie(entry.head, entry.code, entry.size);
    };
    Order(m_entries,
          [&key](const AviIndexEntry& a, const AviIndexEntry& b) { return key(a) < key(b); });
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                [&key](const AviIndexEntry& a, const AviIndexEntry& b) {
                                    return key(a) == key(b);
                                }),
                    m_entries.end());
    if (m_entries.size() > kMostEntries) m_entries.resize(kMostEntries);
    // Where two indexes list the same chunks, half the room is left.
    if (m_entries.capacity() - m_entries.size() > m_entries.size() / 4) m_entries.shrink_to_fit();

    std::stable_sort(
        m_chunks.begin(), m_chunks.end(),
        [](const AviIndexChunk& a, const AviIndexChunk& b) { return a.stated < b.stated; });
    m_byFound.reserve(m_chunks.size());
    for (std::size_t i = 0; i < m_chunks.size(); ++i) m_byFound.emplace_back(m_chunks[i].found, i);
    std::sort(m_byFound.begin(), m_byFound.end());

    // Entries of one code and size follow one another in the order of their heads, so that the
    // order of their positions is theirs. They are sorted apart from the entries, each with its
    // code and size, before the places take their room.
    struct BySize {
        std::uint32_t code;
        std::uint32_t size;
        std::uint32_t entry;
    };
    const bool inOrder = std::is_sorted(
        m_entries.begin(), m_entries.end(), [](const AviIndexEntry& a, const AviIndexEntry& b) {
            return std::pair(a.code, a.size) < std::pair(b.code, b.size);
        });
    if (inOrder) {
        m_bySize.resize(m_entries.size());
        std::iota(m_bySize.begin(), m_bySize.end(), std::uint32_t{0});
    } else {
        std::vector<BySize> order;
        order.reserve(m_entries.size());
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            order.push_back({m_entries[i].code, m_entries[i].size, static_cast<std::uint32_t>(i)});
        }
        Order(order, [](const BySize& a, const BySize& b) {
            return std::tie(a.code, a.size, a.entry) < std::tie(b.code, b.size, b.entry);
        });
        m_bySize.reserve(order.size());
        for (const BySize& entry : order) m_bySize.push_back(entry.entry);
    }

    std::size_t places = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        places += i == 0 || m_entries[i].head != m_entries[i - 1].head;
    }
    m_places.reserve(places);
    const std::uint32_t compressed = stream.CompressedCode();
    const std::uint32_t bitmap = stream.BitmapCode();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const AviIndexEntry& entry = m_entries[i];
        if (m_places.empty() || m_places.back().head != entry.head) {
            AviIndexPlace place;
            place.head = entry.head;
            place.first = static_cast<std::uint32_t>(i);
            m_places.push_back(place);
        }
        AviIndexPlace& place = m_places.back();
        place.last = static_cast<std::uint32_t>(i + 1);
        const bool video = entry.code == compressed || entry.code == bitmap;
        place.video = place.video || video;
        place.otherStream = place.otherStream || (!video && IsStreamChunkCode(entry.code));
    }
    m_videoPlaces = static_cast<std::size_t>(std::count_if(
        m_places.begin(), m_places.end(), [](const AviIndexPlace& place) { return place.video; }));
}

std::size_t AviIndex::PlaceOf(std::uint32_t entry) const {
    return FirstAtOrAfter(m_entries[entry].head);
}

std::size_t AviIndex::FirstAtOrAfter(std::uint64_t head, std::size_t from) const {
    from = std::min(from, m_places.size());
    return static_cast<std::size_t>(
        std::lower_bound(
            m_places.begin() + static_cast<std::ptrdiff_t>(from), m_places.end(), head,
            [](const AviIndexPlace& place, std::uint64_t h) { return place.head < h; }) -
        m_places.begin());
}

bool AviIndex::Lists(std::size_t place, std::uint32_t code, std::uint32_t size) const {
    const AviIndexPlace& p = m_places[place];
    for (std::uint32_t i = p.first; i < p.last; ++i) {
        if (m_entries[i].code == code && m_entries[i].size == size) return true;
    }
    return false;
}

bool AviIndex::ListsAny(std::uint32_t code, std::uint32_t size) const {
    const auto it =
        std::lower_bound(m_bySize.begin(), m_bySize.end(), std::pair(code, size),
                         [this](std::uint32_t i, const auto& sought) {
                             return std::pair(m_entries[i].code, m_entries[i].size) < sought;
                         });
    return it != m_bySize.end() && m_entries[*it].code == code && m_entries[*it].size == size;
}

std::vector<std::size_t> AviIndex::Like(std::uint32_t code, std::uint32_t size, std::size_t from,
                                        std::uint64_t near, std::uint64_t most,
                                        std::size_t count) const {
    std::vector<std::size_t> like;
    if (from >= m_places.size()) return like;
    const std::uint64_t first = m_places[from].head;
    const auto key = [this](std::uint32_t i) {
        const AviIndexEntry& entry = m_entries[i];
        return std::tuple(entry.code, entry.size, entry.head);
    };
    const auto begin =
        std::lower_bound(m_bySize.begin(), m_bySize.end(), std::tuple(code, size, first),
                         [&](std::uint32_t i, const auto& sought) { return key(i) < sought; });
    const auto end =
        std::upper_bound(begin, m_bySize.end(), std::tuple(code, size, UINT64_MAX),
                         [&](const auto& sought, std::uint32_t i) { return sought < key(i); });
    auto later = std::lower_bound(begin, end, near, [this](std::uint32_t i, std::uint64_t head) {
        return m_entries[i].head < head;
    });
    auto earlier = later;
    const auto distance = [&](std::uint32_t i) {
        const std::uint64_t head = m_entries[i].head;
        return head > near ? head - near : near - head;
    };
    while (like.size() < count && (earlier != begin || later != end)) {
        const bool takeLater =
            earlier == begin || (later != end && distance(*later) <= distance(*std::prev(earlier)));
        const std::uint32_t i = takeLater ? *later++ : *--earlier;
        if (distance(i) > most) break;
        const std::size_t place = PlaceOf(i);
        if (std::find(like.begin(), like.end(), place) == like.end()) like.push_back(place);
    }
    return like;
}

std::optional<std::size_t> AviIndex::ChunkFoundAt(std::uint64_t found) const {
    const auto at =
        std::lower_bound(m_byFound.begin(), m_byFound.end(), std::pair(found, std::size_t{0}));
    if (at == m_byFound.end() || at->first != found) return std::nullopt;
    return at->second;
}

namespace {

/// The part indexes that the super indexes list, but for those of a super index whose entries go
/// back more than one in so many: such a one is damaged.
std::vector<AviVideoStream::PartIndex> PlausiblePartIndexes(const AviVideoStream& stream) {
    std::map<std::uint32_t, std::pair<std::size_t, std::size_t>> backwards;
    std::map<std::uint32_t, std::uint64_t> last;
    for (const AviVideoStream::PartIndex& listed : stream.partIndexes) {
        auto& [count, back] = backwards[listed.chunkCode];
        ++count;
        back += last.contains(listed.chunkCode) && listed.head <= last[listed.chunkCode];
        last[listed.chunkCode] = listed.head;
    }
    std::vector<AviVideoStream::PartIndex> plausible;
    for (const AviVideoStream::PartIndex& listed : stream.partIndexes) {
        const auto [count, back] = backwards[listed.chunkCode];
        if (kMostBackwards * back <= count) plausible.push_back(listed);
    }
    return plausible;
}

}  // namespace

namespace {

/// Where the closing index and the first part's own indexes list the video chunks alike, of the
/// same sizes in the same order, but every place one shift apart, bytes were added or lost before
/// the movi list: the closing index counts from the movi list as it was found and stands right,
/// and the part indexes' entries of that part, which count from the file's start, are dropped,
/// as each chunk would have two places.
void DropShiftedRepeats(const AviVideoStream& stream, std::size_t closingEnd,
                        const std::vector<std::pair<std::size_t, std::size_t>>& firstPart,
                        Entries& entries) {
    const auto video = [&stream](const AviIndexEntry& entry) {
        return entry.code == stream.CompressedCode() || entry.code == stream.BitmapCode();
    };
    std::vector<std::size_t> closing;
    std::vector<std::size_t> own;
    for (std::size_t i = 0; i < closingEnd; ++i) {
        if (video(entries[i])) closing.push_back(i);
    }
    for (const auto& [begin, end] : firstPart) {
        for (std::size_t i = begin; i < end; ++i) {
            if (video(entries[i])) own.push_back(i);
        }
    }
    if (closing.empty() || closing.size() != own.size()) return;
    const auto shift = [&](std::size_t i) {
        return static_cast<std::int64_t>(entries[own[i]].head) -
               static_cast<std::int64_t>(entries[closing[i]].head);
    };
    const std::int64_t first = shift(0);
    if (first == 0) return;
    std::size_t alike = 0;
    for (std::size_t i = 0; i < closing.size(); ++i) {
        alike += shift(i) == first && entries[own[i]].size == entries[closing[i]].size;
    }
    // Give or take a few damaged entries.
    if (kMostBackwards * (closing.size() - alike) > closing.size()) return;
    std::vector<bool> dropped(entries.size(), false);
    for (const auto& [begin, end] : firstPart) {
        std::fill(dropped.begin() + static_cast<std::ptrdiff_t>(begin),
                  dropped.begin() + static_cast<std::ptrdiff_t>(end), true);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!dropped[i]) entries[kept++] = entries[i];
    }
    entries.resize(kept);
}

}  // namespace

AviIndex ReadAviIndex(AviFile& file, const AviVideoStream& stream) {
    const std::vector<AviVideoStream::PartIndex> partIndexes = PlausiblePartIndexes(stream);
    Entries entries;
    std::vector<AviIndexChunk> chunks;
    // Searches for index chunks that are not where they were stated read no more than the file
    // holds, and a little.
    std::uint64_t budget = file.Size() + 2 * kAviMostMovedBytes;
    ReadClosingIndex(file, stream, entries, chunks, budget);
    const std::size_t closingEnd = entries.size();
    // Where the closing index was stated: the part indexes stated before it are the first part's.
    const std::uint64_t closingStated = chunks.empty() ? 0 : chunks.front().stated;
    std::vector<std::pair<std::size_t, std::size_t>> firstPart;
    // The super index states how many frames each part of the video holds.
    const std::uint32_t compressed = stream.CompressedCode();
    const std::uint32_t bitmap = stream.BitmapCode();
    // They are believed where most part indexes found list as many, and no more than the file
    // could hold.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> parts;
    for (const AviVideoStream::PartIndex& listed : partIndexes) {
        if (listed.chunkCode == compressed || listed.chunkCode == bitmap) {
            parts.emplace_back(listed.head, listed.duration);
        }
    }
    std::sort(parts.begin(), parts.end());
    bool framesTold = true;
    // The frames of the parts before each.
    std::vector<std::uint64_t> framesUpTo{0};
    framesUpTo.reserve(parts.size() + 1);
    for (const auto& [head, duration] : parts) {
        framesTold = framesTold && duration > 0;
        framesUpTo.push_back(framesUpTo.back() + duration);
    }
    const std::uint64_t framesBefore = framesUpTo.back();
    const auto framesBeforePart = [&parts, &framesUpTo](std::uint64_t head) {
        const auto after = std::lower_bound(parts.begin(), parts.end(), head,
                                            [](const std::pair<std::uint64_t, std::uint32_t>& part,
                                               std::uint64_t h) { return part.first < h; });
        return framesUpTo[static_cast<std::size_t>(after - parts.begin())];
    };
    // Whether each part index stands where it was stated.
    const std::vector<bool> atStated = InOrderOfPlaces(
        partIndexes.size(), [&](std::size_t i) { return partIndexes[i].head; },
        [&](std::size_t i) {
            return PartIndexAt(file, partIndexes[i].head, partIndexes[i].chunkCode);
        });
    const std::size_t firstChunk = chunks.size();
    std::map<std::uint32_t, std::uint64_t> statedBefore;
    std::set<std::uint64_t> taken;
    for (const AviIndexChunk& chunk : chunks) taken.insert(chunk.found);
    std::size_t partsFound = 0;
    std::size_t partsAgreeing = 0;
    for (std::size_t i = 0; i < partIndexes.size(); ++i) {
        const AviVideoStream::PartIndex& listed = partIndexes[i];
        const bool video = listed.chunkCode == compressed || listed.chunkCode == bitmap;
        // Where the stream's part index before it was stated: the super index lists them in order.
        const std::uint64_t previous = statedBefore[listed.chunkCode];
        statedBefore[listed.chunkCode] = std::max(previous, listed.head);
        std::optional<std::uint64_t> found;
        if (atStated[i]) {
            found = listed.head;
        } else if (budget > 0) {
            const char digits[] = {'i', 'x', static_cast<char>(listed.chunkCode & 0xff),
                                   static_cast<char>(listed.chunkCode >> 8 & 0xff)};
            found = FindNear(
                file, listed.head, std::string_view(digits, 4),
                [&](std::uint64_t at) {
                    return PartIndexAt(file, at, listed.chunkCode) &&
                           ListsChunksJustBefore(file, at, listed.head, previous);
                },
                budget);
        }
        if (!found || !taken.insert(*found).second) continue;
        const std::size_t had = entries.size();
        ReadPartIndex(file, stream, *found, listed.head, entries);
        if (listed.head < closingStated) firstPart.emplace_back(had, entries.size());
        if (video) {
            ++partsFound;
            partsAgreeing += entries.size() - had == listed.duration;
        }
        chunks.push_back({listed.head, *found,
                          video ? std::optional(framesBeforePart(listed.head)) : std::nullopt});
    }
    if (!framesTold || 2 * partsAgreeing < partsFound || framesBefore > file.Size() / kHeadBytes) {
        for (std::size_t i = firstChunk; i < chunks.size(); ++i) chunks[i].framesBefore.reset();
    }
    DropShiftedRepeats(stream, closingEnd, firstPart, entries);
    // Room made for entries that were then passed over is given back, before the index's own
    // tables are made.
    if (entries.capacity() / 2 > entries.size()) entries.shrink_to_fit();
    return AviIndex(std::move(entries), std::move(chunks), stream);
}
