#include "imports/reelkin/avi_aligner.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::uint64_t kHeadBytes = 8;
constexpr std::uint64_t kListHeadBytes = 12;

// So many of the chunks found after one are looked at before it is decided, and four of them must
// go on the places after the one it is tried on, where it skips places or moves the chunks: chunks
// of one size, as sound and skipped pictures often have, tell little alone.
constexpr std::size_t kLookedAhead = 12;
constexpr int kConfirmations = 4;
// Whole chunks lost without a trace are told by their bytes, give or take so many lists' heads.
constexpr std::uint64_t kListsAmongLost = 3;
// A chunk is taken for one of the next part only where it stands no farther before that part's
// beginning, as the chunks before it are moved.
constexpr std::uint64_t kAcrossParts = 1 << 10;
// So many chunks that no place takes are held for the places that the next chunk placed passes.
constexpr std::size_t kMostHeld = 64;
// So many places of a chunk's code and size are tried, the first first.
constexpr std::size_t kCandidates = 8;

std::uint64_t Distance(std::int64_t a, std::int64_t b) {
    return static_cast<std::uint64_t>(a > b ? a - b : b - a);
}

std::int64_t ShiftOf(std::uint64_t found, std::uint64_t stated) {
    return static_cast<std::int64_t>(found) - static_cast<std::int64_t>(stated);
}

bool OfAStream(const AviScannedChunk& chunk) {
    return chunk.kind == AviScannedChunk::Kind::Video || chunk.kind == AviScannedChunk::Kind::Other;
}

}  // namespace

const char* AviSlotReasonName(AviSlotReason reason) {
    switch (reason) {
        case AviSlotReason::Matched: return "matched";
        case AviSlotReason::Lost: return "lost";
        case AviSlotReason::Counted: return "counted";
        case AviSlotReason::Unindexed: return "unindexed";
        case AviSlotReason::Held: return "held";
        case AviSlotReason::NoIndex: return "no-index";
        case AviSlotReason::JudgedLost: return "judged-lost";
    }
    return "?";
}

AviAligner::AviAligner(const AviIndex& index, const AviVideoStream& stream)
    : m_index(index), m_places(index.Places()) {
    m_segmentEnds.assign(index.Chunks().size() + 1, 0);
    const auto& entries = index.Entries();
    for (const AviIndexPlace& place : m_places) {
        for (std::uint32_t i = place.first; i < place.last; ++i) {
            m_segmentEnds[place.segment] =
                std::max(m_segmentEnds[place.segment], place.head + kHeadBytes + entries[i].size);
        }
    }
    m_videoBefore.assign(m_places.size() + 1, 0);
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        m_videoBefore[i + 1] = m_videoBefore[i] + m_places[i].video;
    }
    for (const AviIndexChunk& chunk : index.Chunks()) {
        if (chunk.framesBefore) m_parts.push_back({chunk.stated, *chunk.framesBefore});
    }
    for (const AviVideoStream::PartIndex& part : stream.partIndexes) {
        if (part.chunkCode == stream.CompressedCode() || part.chunkCode == stream.BitmapCode()) {
            m_partEnds.push_back(part.head);
        }
    }
    std::sort(m_partEnds.begin(), m_partEnds.end());
    // The first chunk of the movi list comes after its head.
    m_lastEnd = stream.firstChunk;
}

void AviAligner::Push(const std::optional<AviScannedChunk>& found) {
    if (found) {
        m_ahead.push_back(*found);
    } else {
        m_ended = true;
    }
    while (!m_ahead.empty() && (m_ended || m_ahead.size() > kLookedAhead)) {
        const AviScannedChunk chunk = m_ahead.front();
        Decide(chunk);
        m_ahead.pop_front();
    }
    if (m_ended && m_ahead.empty()) {
        // The file ends after them.
        for (const VideoChunk& held : m_held) Give(held);
        m_held.clear();
        GiveLost(m_pendingLost, AviSlotReason::JudgedLost);
        m_pendingLost = 0;
    }
}

std::optional<VideoChunk> AviAligner::Pop() {
    if (m_slots.empty()) return std::nullopt;
    auto& [slot, repeats] = m_slots.front();
    const VideoChunk given = slot;
    if (--repeats == 0) m_slots.pop_front();
    return given;
}

void AviAligner::Decide(const AviScannedChunk& chunk) {
    if (m_synced && !Covered(chunk.head)) m_synced = false;
    switch (chunk.kind) {
        case AviScannedChunk::Kind::Index:
            if (const std::optional<std::size_t> index = m_index.ChunkFoundAt(chunk.head)) {
                Anchor(*index, chunk.head);
            }
            return;
        case AviScannedChunk::Kind::Lost:
            m_chained = false;
            m_held.clear();
            if (!m_synced) Unaligned(chunk);
            return;
        case AviScannedChunk::Kind::Video:
        case AviScannedChunk::Kind::Other: Place(chunk); return;
    }
}

std::size_t AviAligner::After(std::size_t place, std::uint32_t size) const {
    return m_index.FirstAtOrAfter(m_places[place].head + kHeadBytes + size, place + 1);
}

void AviAligner::Place(const AviScannedChunk& chunk) {
    const std::size_t next = m_index.FirstAtOrAfter(m_lastEnd, m_next);
    const std::int64_t statedAt = ShiftOf(chunk.head, 0) - m_shift;
    // A chunk cut short where the next one begins may have a damaged size: its data tell too.
    const auto dataSize = static_cast<std::uint32_t>(chunk.dataEnd - chunk.Data());
    std::vector<std::uint32_t> sizes{chunk.size};
    if (dataSize != chunk.size) {
        // Its data run up to the next head, over the padding of an odd size.
        sizes.push_back(dataSize);
        if (dataSize % 2 == 0 && dataSize > 0) sizes.push_back(dataSize - 1);
    }
    const bool chained = m_synced && m_chained && !chunk.afterBreak;
    // The place where it stands as far moved as the chunks before it.
    if (statedAt >= 0 && m_next < m_places.size()) {
        const auto stated = static_cast<std::uint64_t>(statedAt);
        const std::size_t at = m_index.FirstAtOrAfter(stated, m_next);
        for (const std::uint32_t size : sizes) {
            if (at < m_places.size() && m_places[at].head == stated &&
                m_index.Lists(at, chunk.code, size) && Fits(chunk, at, m_shift, next, size)) {
                Match(chunk, at, m_shift, size);
                return;
            }
        }
        // Where the walk has not broken since the last chunk placed, a chunk that stands between
        // it and the next place, or after the last, is one that the index leaves out.
        if (chained && stated + 1 >= m_lastEnd &&
            (next >= m_places.size() || stated + kHeadBytes + chunk.size <= m_places[next].head)) {
            if (chunk.kind == AviScannedChunk::Kind::Video) Give(chunk, AviSlotReason::Unindexed);
            m_lastEnd = stated + kHeadBytes + chunk.size;
            return;
        }
        // And one that stands at the next place is its own where the chunks after it go on the
        // places after: the place's entries are damaged.
        if (chained && next < m_places.size() && m_places[next].head == stated &&
            Confirmed(next, chunk.size, m_shift)) {
            Match(chunk, next, m_shift, chunk.size);
            return;
        }
    } else if (chained && m_next >= m_places.size()) {
        // After the last place, as far moved.
        if (chunk.kind == AviScannedChunk::Kind::Video) Give(chunk, AviSlotReason::Unindexed);
        return;
    }
    // Else a place of its code and size that bytes lost or added could have moved it from: the
    // next one where the walk did not break, as padding or lists added move it, then the least
    // moved first, as damage is more often small.
    if (m_next < m_places.size()) {
        const auto near = static_cast<std::uint64_t>(std::max<std::int64_t>(0, statedAt));
        for (const std::uint32_t size : sizes) {
            std::vector<std::size_t> like =
                m_index.Like(chunk.code, size, m_next, near, kAviMostMovedBytes, kCandidates);
            if (!chunk.afterBreak && next < m_places.size() &&
                m_index.Lists(next, chunk.code, size)) {
                like.insert(like.begin(), next);
            }
            for (const std::size_t place : like) {
                const std::int64_t shift = ShiftOf(chunk.head, m_places[place].head);
                if (Fits(chunk, place, shift, next, size)) {
                    Match(chunk, place, shift, size);
                    return;
                }
            }
        }
    }
    // A chunk that the walk came to soundly and no place takes may be one whose entry is
    // damaged: the next chunk placed tells, by the places that it passes.
    if (chained && statedAt >= 0 && static_cast<std::uint64_t>(statedAt) + 1 >= m_lastEnd &&
        m_held.size() < kMostHeld) {
        if (chunk.kind == AviScannedChunk::Kind::Video) {
            m_held.push_back({chunk.Data(),
                              static_cast<std::uint32_t>(chunk.dataEnd - chunk.Data()),
                              AviSlotReason::Held, -1, static_cast<std::int64_t>(chunk.head), 0});
        }
        m_heldEnd = static_cast<std::uint64_t>(statedAt) + kHeadBytes + chunk.size;
        return;
    }
    m_chained = false;
    m_held.clear();
    if (!m_synced) Unaligned(chunk);
}

bool AviAligner::Fits(const AviScannedChunk& chunk, std::size_t place, std::int64_t shift,
                      std::size_t next, std::uint32_t size) const {
    // A place within the chunk placed before is none of a chunk's, nor is one of a part whose
    // index chunks stand after the chunk.
    if (place < next) return false;
    const std::uint32_t segment = m_places[place].segment;
    if (segment > 0 && m_index.Chunks()[segment - 1].found > chunk.head) return false;
    // Nor, give or take a little damage, one of a part whose index chunk, found or not, was stated
    // to stand after the chunk.
    const auto boundary =
        std::lower_bound(m_partEnds.begin(), m_partEnds.end(), m_places[place].head);
    if (boundary != m_partEnds.begin() &&
        ShiftOf(chunk.head + kAcrossParts, *std::prev(boundary)) < m_shift) {
        return false;
    }
    const bool moved = Distance(shift, m_shift) > 1;
    if (place == next) {
        // The next place, as far moved, or where the chunks that follow bear out the bytes lost or
        // added that moved it: chunks of one size, as sound often has, tell little alone.
        if (!m_synced || !moved) return true;
        return Confirmed(place, size, shift);
    }
    // Places skipped: their chunks were lost, or their entries are damaged, which what follows must
    // bear out. Where the walk did not break and the chunk moved, whole chunks were lost, as many
    // bytes as they held; a damaged entry of the next place looks the same, but the chunks after
    // it do not go on after the place skipped to.
    if (m_synced && m_chained && !chunk.afterBreak && moved && !LostWhole(next, place, shift)) {
        return false;
    }
    return Confirmed(place, size, shift);
}

bool AviAligner::Confirmed(std::size_t place, std::uint32_t size, std::int64_t shift) const {
    int agreeing = 0;
    int chunks = 0;
    for (auto later = std::next(m_ahead.begin()); later != m_ahead.end(); ++later) {
        if (later->kind == AviScannedChunk::Kind::Index) {
            // The index chunk after the places, found as far moved, bears them out; otherwise the
            // part ends there, and what there was must agree.
            const std::optional<std::size_t> index = m_index.ChunkFoundAt(later->head);
            if (!index) continue;
            const AviIndexChunk& stated = m_index.Chunks()[*index];
            if (stated.stated <= m_places[place].head) return false;
            return Distance(ShiftOf(stated.found, stated.stated), shift) <= 1 || agreeing > 0 ||
                   chunks == 0;
        }
        if (!OfAStream(*later)) continue;
        ++chunks;
        const std::size_t next = After(place, size);
        if (next >= m_places.size() || !m_index.Lists(next, later->code, later->size)) return false;
        // Chunks of padding or lists added among them move them too.
        const std::int64_t moved = ShiftOf(later->head, m_places[next].head);
        if (Distance(moved, shift) > kAviMostMovedBytes) return false;
        if (++agreeing >= kConfirmations) return true;
        place = next;
        size = later->size;
        shift = moved;
    }
    // At the end, what there is must agree; a video chunk alone tells enough.
    return m_ended && (agreeing > 0 || chunks == 0);
}

bool AviAligner::LostWhole(std::size_t next, std::size_t place, std::int64_t shift) const {
    if (shift >= m_shift) return false;
    const auto lost = static_cast<std::uint64_t>(m_shift - shift);
    const auto& entries = m_index.Entries();
    std::uint64_t listed = 0;
    for (std::size_t between = next; between < place; ++between) {
        const AviIndexEntry& entry = entries[m_places[between].first];
        listed += kHeadBytes + entry.size + entry.size % 2;
    }
    // Give or take the heads of a few lists that stood among them.
    const std::uint64_t count = std::min<std::uint64_t>(place - next, kListsAmongLost);
    return listed <= lost && lost - listed <= kListHeadBytes * (count + 1);
}

void AviAligner::Match(const AviScannedChunk& chunk, std::size_t place, std::int64_t shift,
                       std::uint32_t size) {
    const std::size_t next = m_index.FirstAtOrAfter(m_lastEnd, m_next);
    // The chunks of the places passed were lost, but for the slots given meanwhile where no place
    // told.
    std::size_t lost = VideoPlaces(std::min(next, place), place);
    lost = lost > m_unaligned ? lost - m_unaligned : 0;
    if (chunk.afterBreak) m_held.clear();
    lost = GiveHeld(lost, std::min(next, place), place, m_places[place].head);
    if (!m_synced) {
        // Where the super index states how many frames the parts before hold, those come first:
        // the part's video index chunk is the first stated after the place.
        const std::uint64_t head = m_places[place].head;
        const auto part =
            std::upper_bound(m_parts.begin(), m_parts.end(), head,
                             [](std::uint64_t h, const std::pair<std::uint64_t, std::uint64_t>& p) {
                                 return h < p.first;
                             });
        if (part != m_parts.end()) {
            const std::uint64_t begin = part == m_parts.begin() ? 0 : std::prev(part)->first;
            const std::uint64_t before =
                part->second + VideoPlaces(m_index.FirstAtOrAfter(begin), place);
            if (m_given + lost < before) {
                GiveLost(static_cast<std::size_t>(before - m_given - lost), AviSlotReason::Counted);
            }
        }
    }
    GiveLost(lost);
    m_pendingLost = 0;
    if (chunk.kind == AviScannedChunk::Kind::Video) {
        Give(chunk, AviSlotReason::Matched);
        m_slots.back().first.place = static_cast<std::int64_t>(place);
        m_slots.back().first.shift = shift;
    }
    m_next = place + 1;
    m_shift = shift;
    m_lastEnd = m_places[place].head + kHeadBytes + size;
    m_synced = true;
    m_chained = true;
    m_segment = m_places[place].segment;
    m_unaligned = 0;
}

void AviAligner::Anchor(std::size_t indexChunk, std::uint64_t found) {
    const AviIndexChunk& chunk = m_index.Chunks()[indexChunk];
    const std::int64_t shift = ShiftOf(found, chunk.stated);
    if (Distance(shift, m_shift) > kAviMostMovedBytes) return;
    const std::size_t end = m_index.FirstAtOrAfter(chunk.stated, m_next);
    if (m_synced) {
        // The chunks of the places not yet found were lost at the end of the part.
        const std::size_t next = m_index.FirstAtOrAfter(m_lastEnd, m_next);
        GiveLost(GiveHeld(VideoPlaces(std::min(next, end), end), std::min(next, end), end,
                          chunk.stated));
    }
    m_held.clear();
    // A destroyed stretch that no place accounts for is given its slot before the part ends.
    if (!m_synced) GiveLost(m_pendingLost, AviSlotReason::JudgedLost);
    m_pendingLost = 0;
    m_unaligned = 0;
    if (end > m_next || m_synced) {
        m_next = end;
        m_shift = shift;
        m_lastEnd = std::max(m_lastEnd, chunk.stated);
        m_synced = false;
    }
}

bool AviAligner::Covered(std::uint64_t head) const {
    // Up to the index chunk of the part, and as far as its places go.
    const auto& chunks = m_index.Chunks();
    if (m_segment < chunks.size() && head < chunks[m_segment].found) return true;
    const std::int64_t stated = ShiftOf(head, 0) - m_shift;
    return stated < 0 || static_cast<std::uint64_t>(stated) < m_segmentEnds[m_segment];
}

void AviAligner::Unaligned(const AviScannedChunk& chunk) {
    if (chunk.kind == AviScannedChunk::Kind::Lost) {
        ++m_pendingLost;
        return;
    }
    if (chunk.kind != AviScannedChunk::Kind::Video) return;
    m_unaligned += m_pendingLost + 1;
    GiveLost(m_pendingLost, AviSlotReason::JudgedLost);
    m_pendingLost = 0;
    Give(chunk, AviSlotReason::NoIndex);
}

std::size_t AviAligner::GiveHeld(std::size_t lost, std::size_t from, std::size_t to,
                                 std::uint64_t until) {
    // Chunks held since the last one placed are theirs where they are as many as the places
    // passed that may have been the video's, their entries damaged, or where they all stand
    // before `until`, as stated, where the next chunk placed begins: their entries are lost.
    std::size_t passed = 0;
    for (std::size_t i = from; i < to && passed <= m_held.size(); ++i) {
        passed += m_places[i].video || !m_places[i].otherStream;
    }
    const bool theirs =
        m_chained && !m_held.empty() && (m_held.size() == passed || m_heldEnd <= until + 1);
    const std::size_t held = theirs ? m_held.size() : 0;
    if (theirs) {
        for (const VideoChunk& chunk : m_held) Give(chunk);
    }
    m_held.clear();
    return lost > held ? lost - held : 0;
}

void AviAligner::GiveLost(std::size_t count, AviSlotReason reason) {
    if (count > 0) m_slots.emplace_back(VideoChunk{0, 0, reason, -1, -1, m_shift}, count);
    m_given += count;
}

void AviAligner::Give(const AviScannedChunk& chunk, AviSlotReason reason) {
    Give({chunk.Data(), static_cast<std::uint32_t>(chunk.dataEnd - chunk.Data()), reason, -1,
          static_cast<std::int64_t>(chunk.head), 0});
}

void AviAligner::Give(const VideoChunk& chunk) {
    m_slots.emplace_back(chunk, 1);
    ++m_given;
}

std::size_t AviAligner::VideoPlaces(std::size_t from, std::size_t to) const {
    return from < to ? m_videoBefore[to] - m_videoBefore[from] : 0;
}
