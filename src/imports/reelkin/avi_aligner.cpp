#include "imports/reelkin/avi_aligner.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "imports/reelkin/avi_layout.h"

namespace {

using avi::kHeadBytes;

// What the alignment counts against a way of reading the chunks. Only their proportions matter.
// A place without a chunk: a frame lost, whose slot shows the previous picture.
constexpr std::int64_t kLostPlace = 8;
// A chunk without a place: a copy of what was passed, foreign bytes, a false head. Cheaper than a
// lost place, since damage makes such chunks far more often than it hides a real one.
constexpr std::int64_t kUnplacedChunk = 4;
// An index chunk that the indexes know, found where the places before it do not lead: it was
// found by its own head, so where it stands tells the shift of the places before it.
constexpr std::int64_t kUnplacedIndexChunk = 64;
// A change of shift: bytes lost or added. Where the walk broke just before the chunk, damage is
// plainly there, and the change costs no more than the place it saves; where the walk did not
// break, only whole chunks lost or added explain it, which is rarer. Damage more often loses or
// adds a few bytes than many, so a change costs a little more for each doubling of its bytes: a
// chunk of one size that could stand on either of two places takes the one that the fewest bytes
// lost or added explain.
constexpr std::int64_t kShiftAtBreak = 8;
constexpr std::int64_t kShiftIntact = 24;
constexpr std::int64_t kShiftPerDoubling = 3;
// A change of up to so many bits' worth of bytes, as a head destroyed or a few bytes lost leave,
// costs its base alone.
constexpr std::int64_t kFewBytesBits = 7;
// A change of shift by just the bytes that the chunk before lost or that stand added after it, as
// the walk found them: the damage is in plain sight.
constexpr std::int64_t kShiftExplained = 2;
// What may stand between two places of an intact file that is no chunk: the heads of lists.
constexpr std::int64_t kMostListHeadsBytes = 4 * static_cast<std::int64_t>(avi::kListHeadBytes);
// A chunk on its place at the shift of the chunk before, whose code or size disagrees with the
// entry: cheaper than the lost place and unplaced chunk that it stands for, dearer than a match.
constexpr std::int64_t kRepaired = 8;

// A break is aligned in a window of so many chunks at first, twice as many each time no run of
// agreeing chunks ends it, and so many at the most. The window's places reach twice as far and a
// little, as lost chunks leave places behind; and the places of a chunk's code and size nearest
// to where it stands are tried too, however far on.
constexpr std::size_t kFirstWindow = 8;
constexpr std::size_t kMostWindow = 512;
constexpr std::size_t kPlacesBeyondWindow = 16;
constexpr std::size_t kNearestPlaces = 8;
// So many shifts that chunks of the window agree with are tried for chunks whose code or size is
// damaged.
constexpr std::size_t kShiftsTried = 16;
// A chunk on a place whose entry disagrees needs the chunks beside it on theirs; where their
// entries are damaged too, a chunk so few further on, walked to intact, that its place bears out
// will do.
constexpr std::size_t kRepairedBeside = 16;
// So many chunks in a row on places in a row, at one shift, end a break: chunks of one size, as
// audio and skipped pictures have, tell little alone.
constexpr std::size_t kAgreeingRun = 4;
// So many lost slots of one run are told apart by place; more come as one run.
constexpr std::size_t kLostTold = 1024;
// So many chunks that no place takes are held for the places that the next chunk placed passes.
constexpr std::size_t kMostHeld = 64;

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max() / 4;

std::uint64_t Distance(std::int64_t a, std::int64_t b) {
    return static_cast<std::uint64_t>(a > b ? a - b : b - a);
}

bool OfAStream(const AviScannedChunk& chunk) {
    return chunk.kind == AviScannedChunk::Kind::Video || chunk.kind == AviScannedChunk::Kind::Other;
}

std::int64_t Signed(std::uint64_t offset) {
    return static_cast<std::int64_t>(offset);
}

/// How far the chunk stands from where the chunk before it, as its head states it, puts the next
/// head: the bytes lost inside it, as the walk found it cut short by this one's head, or those
/// added after it.
std::int64_t MovedBy(const AviScannedChunk& before, const AviScannedChunk& chunk) {
    if (before.kind != AviScannedChunk::Kind::Video &&
        before.kind != AviScannedChunk::Kind::Other) {
        return 0;
    }
    return Signed(chunk.head) - Signed(before.Data() + avi::Padded(before.size));
}

/// What a change of shift by `bytes` costs beyond its kind's base.
std::int64_t MagnitudeCost(std::uint64_t bytes) {
    const auto doublings = static_cast<std::int64_t>(std::bit_width(bytes)) - kFewBytesBits;
    return kShiftPerDoubling * std::max<std::int64_t>(0, doublings);
}

/// A prefix minimum over positions, each with the pair that gave it.
class PrefixMinimum {
public:
    explicit PrefixMinimum(std::size_t size) : m_tree(size + 1, {kNever, -1}) {}

    void Lower(std::size_t at, std::int64_t value, std::ptrdiff_t pair) {
        for (++at; at < m_tree.size(); at += at & (~at + 1)) {
            if (value < m_tree[at].first) m_tree[at] = {value, pair};
        }
    }
    /// Over the positions before `end`.
    std::pair<std::int64_t, std::ptrdiff_t> Before(std::size_t end) const {
        std::pair<std::int64_t, std::ptrdiff_t> least{kNever, -1};
        for (; end > 0; end -= end & (~end + 1)) {
            if (m_tree[end].first < least.first) least = m_tree[end];
        }
        return least;
    }

private:
    std::vector<std::pair<std::int64_t, std::ptrdiff_t>> m_tree;
};

}  // namespace

const char* AviSlotReasonName(AviSlotReason reason) {
    switch (reason) {
        case AviSlotReason::Matched: return "matched";
        case AviSlotReason::Repaired: return "repaired";
        case AviSlotReason::Lost: return "lost";
        case AviSlotReason::Unresolved: return "unresolved";
        case AviSlotReason::Unindexed: return "unindexed";
        case AviSlotReason::NoIndex: return "no-index";
        case AviSlotReason::JudgedLost: return "judged-lost";
        case AviSlotReason::Counted: return "counted";
        case AviSlotReason::Held: return "held";
    }
    return "?";
}

AviAligner::AviAligner(const AviIndex& index, const AviVideoStream& stream, Source source)
    : m_index(index), m_source(std::move(source)), m_lastEnd(stream.firstChunk) {
    const std::vector<AviIndexPlace>& places = index.Places();
    const std::vector<AviIndexEntry>& entries = index.Entries();
    const std::vector<AviIndexChunk>& chunks = index.Chunks();
    m_stops.reserve(places.size() + chunks.size());
    std::vector<std::uint32_t> videoSizes;
    for (std::uint32_t i = 0; i < std::min(places.size(), kMostStops); ++i) {
        const AviIndexPlace& place = places[i];
        // Places of lists and other chunks that an index may list stand for no chunk found.
        if (!place.video && !place.otherStream) continue;
        std::uint64_t end = place.head + kHeadBytes;
        for (std::uint32_t e = place.first; e < place.last; ++e) {
            end = std::max(end, place.head + kHeadBytes + entries[e].size);
        }
        const auto bytes = static_cast<std::uint32_t>(end - place.head);
        if (place.video) videoSizes.push_back(bytes);
        m_stops.push_back({bytes, i, 0, place.video});
    }
    for (std::uint32_t i = 0; i < chunks.size(); ++i) {
        // An index chunk whose stated place says nothing of where it was found anchors nothing.
        if (Distance(Signed(chunks[i].found), Signed(chunks[i].stated)) > kAviMostMovedBytes) {
            continue;
        }
        if (!chunks[i].anchors) continue;
        m_stops.push_back({kHeadBytes, i, 1, 0});
    }
    // No two places share a head; an index chunk stated at a place's comes after it.
    std::sort(m_stops.begin(), m_stops.end(), [this](const Stop& a, const Stop& b) {
        const std::uint64_t aHead = HeadOf(a);
        const std::uint64_t bHead = HeadOf(b);
        return aHead != bHead ? aHead < bHead
                              : std::pair<std::uint32_t, std::uint32_t>(a.indexChunk, a.item) <
                                    std::pair<std::uint32_t, std::uint32_t>(b.indexChunk, b.item);
    });
    if (!videoSizes.empty()) {
        m_smallestBytes = *std::min_element(videoSizes.begin(), videoSizes.end());
        const auto middle = videoSizes.begin() + static_cast<std::ptrdiff_t>(videoSizes.size() / 2);
        std::nth_element(videoSizes.begin(), middle, videoSizes.end());
        m_typicalBytes = *middle;
    }
    std::vector<std::uint32_t>().swap(videoSizes);
    m_parts.push_back({UINT64_MAX, 0});
    m_framesBefore.emplace_back();
    m_partFirstStop.push_back(0);
    m_videoBefore.assign(m_stops.size() + 1, 0);
    for (std::size_t i = 0; i < m_stops.size(); ++i) {
        const Stop& stop = m_stops[i];
        m_videoBefore[i + 1] = m_videoBefore[i] + stop.video;
        if (!stop.indexChunk) {
            m_parts.back().first = std::min(m_parts.back().first, HeadOf(stop));
            m_parts.back().second = std::max(m_parts.back().second, HeadOf(stop) + stop.bytes);
            continue;
        }
        m_framesBefore.back() = chunks[stop.item].framesBefore;
        m_counted = m_counted || chunks[stop.item].framesBefore.has_value();
        m_parts.push_back({UINT64_MAX, 0});
        m_framesBefore.emplace_back();
        m_partFirstStop.push_back(i + 1);
    }
    for (const AviVideoStream::PartIndex& part : stream.partIndexes) {
        m_partIndexes.push_back(Signed(part.head));
    }
    std::sort(m_partIndexes.begin(), m_partIndexes.end());
    m_stopOfIndexChunk.assign(chunks.size(), kNoStop);
    for (std::size_t i = 0; i < m_stops.size(); ++i) {
        if (m_stops[i].indexChunk)
            m_stopOfIndexChunk[m_stops[i].item] = static_cast<std::uint32_t>(i);
    }
}

std::optional<VideoChunk> AviAligner::Next() {
    for (;;) {
        if (!m_slots.empty()) {
            auto& [slot, repeats] = m_slots.front();
            const VideoChunk given = slot;
            if (--repeats == 0) m_slots.pop_front();
            return given;
        }
        if (!Fetch(1)) {
            Flush();
            if (m_slots.empty()) return std::nullopt;
            continue;
        }
        Step();
    }
}

bool AviAligner::Fetch(std::size_t count) {
    while (m_ahead.size() < count && !m_ended) {
        std::optional<AviScannedChunk> found = m_source();
        if (found) {
            m_ahead.push_back(*found);
        } else {
            m_ended = true;
        }
    }
    return m_ahead.size() >= count;
}

void AviAligner::Step() {
    const AviScannedChunk chunk = m_ahead.front();
    const std::int64_t stated = Signed(chunk.head) - m_shift;
    const std::size_t stops = m_stops.size();
    bool decided =
        m_stops.empty() || m_next >= stops ||
        (chunk.kind == AviScannedChunk::Kind::Lost && m_synced) ||
        (chunk.kind == AviScannedChunk::Kind::Index && !m_index.ChunkFoundAt(chunk.head));
    if (!decided) {
        // On the place where it stands as far moved as the chunk before it; after a break, where
        // that passes places, only with the chunk after it on its place too: a chunk of one size,
        // as sound has, fits many.
        const std::size_t at = StopAt(stated, m_next);
        const auto borneOut = [&] {
            if (!Fetch(2)) return false;
            const std::size_t next = StopAt(Signed(m_ahead[1].head) - m_shift, at + 1);
            return next < stops && FitOf(next, m_ahead[1]) == Fit::Full;
        };
        if (at < stops && FitOf(at, chunk) == Fit::Full &&
            (!chunk.afterBreak || at == m_next || borneOut())) {
            Take({at, 0, m_shift, Fit::Full});
            m_wideWindow = false;
            m_previous = m_ahead.front();
            m_ahead.pop_front();
            return;
        }
        // Before any place that it could stand on, or walked to intact between the last place
        // taken and the next.
        const bool beforePlaces =
            stated + Signed(kAviMostMovedBytes) < Signed(HeadOf(m_stops[m_next]));
        const bool between =
            m_synced && !chunk.afterBreak && chunk.head + avi::kMissingPadBytes >= m_lastEnd &&
            FirstStopFrom(stated, m_next) == m_next && BetweenPlaces(stated, chunk.size);
        decided = OfAStream(chunk) && (beforePlaces || between);
    }
    if (decided) {
        Leave(0, std::nullopt);
        m_previous = m_ahead.front();
        m_ahead.pop_front();
        return;
    }
    // After a window that found no agreement, the next begins as wide: damage goes on.
    for (std::size_t window = m_wideWindow ? kMostWindow : kFirstWindow; !Align(window);
         window *= 2) {
    }
}

std::size_t AviAligner::FirstStopFrom(std::int64_t head, std::size_t from) const {
    if (head < 0) return from;
    const auto at = std::lower_bound(
        m_stops.begin() + static_cast<std::ptrdiff_t>(std::min(from, m_stops.size())),
        m_stops.end(), static_cast<std::uint64_t>(head),
        [this](const Stop& stop, std::uint64_t h) { return HeadOf(stop) < h; });
    return static_cast<std::size_t>(at - m_stops.begin());
}

std::size_t AviAligner::StopAt(std::int64_t head, std::size_t from) const {
    if (head < 0) return m_stops.size();
    const std::size_t at = FirstStopFrom(head, from);
    return at < m_stops.size() && HeadOf(m_stops[at]) == static_cast<std::uint64_t>(head)
               ? at
               : m_stops.size();
}

std::size_t AviAligner::PartOf(std::size_t stop) const {
    return static_cast<std::size_t>(
        std::upper_bound(m_partFirstStop.begin() + 1, m_partFirstStop.end(), stop) -
        (m_partFirstStop.begin() + 1));
}

std::int64_t AviAligner::LostBefore(std::size_t stop) const {
    // Each part after the first begins after its index chunk's stop.
    const auto indexChunks =
        std::upper_bound(m_partFirstStop.begin() + 1, m_partFirstStop.end(), stop) -
        (m_partFirstStop.begin() + 1);
    return kLostPlace * (static_cast<std::int64_t>(stop) - indexChunks);
}

std::int64_t AviAligner::StatedGap(std::size_t stop) const {
    if (stop == 0) return 0;
    const Stop& before = m_stops[stop - 1];
    const std::int64_t end =
        Signed(HeadOf(before) + kHeadBytes + avi::Padded(before.bytes - kHeadBytes));
    const std::int64_t gap = Signed(HeadOf(m_stops[stop])) - end;
    const auto listHead = static_cast<std::int64_t>(avi::kListHeadBytes);
    return gap > 0 && gap <= kMostListHeadsBytes && gap % listHead == 0 ? gap : 0;
}

AviAligner::Fit AviAligner::FitOf(std::size_t stop, const AviScannedChunk& chunk) const {
    const Stop& s = m_stops[stop];
    if (s.indexChunk) {
        const std::optional<std::size_t> found = chunk.kind == AviScannedChunk::Kind::Index
                                                     ? m_index.ChunkFoundAt(chunk.head)
                                                     : std::nullopt;
        return found == s.item ? Fit::Full : Fit::None;
    }
    if (!OfAStream(chunk)) return Fit::None;
    // A chunk cut short where the next one begins may have a damaged size: its data tell too,
    // with or without the pad byte of an odd size.
    const std::uint64_t dataSize = chunk.dataEnd - chunk.Data();
    const AviIndexPlace& place = m_index.Places()[s.item];
    bool codeAgrees = false;
    bool sizeAgrees = false;
    for (std::uint32_t e = place.first; e < place.last; ++e) {
        const AviIndexEntry& entry = m_index.Entries()[e];
        const bool code = entry.code == chunk.code;
        const bool size = entry.size == chunk.size ||
                          (dataSize != chunk.size &&
                           (dataSize == entry.size || dataSize == avi::Padded(entry.size)));
        if (code && size) return Fit::Full;
        codeAgrees = codeAgrees || code;
        sizeAgrees = sizeAgrees || size;
    }
    return codeAgrees || sizeAgrees ? Fit::Repaired : Fit::None;
}

std::vector<AviAligner::Pair> AviAligner::Pairs(std::size_t chunks) const {
    std::vector<Pair> pairs;
    const std::size_t stops = m_stops.size();
    const std::size_t windowEnd = std::min(stops, m_next + 2 * chunks + kPlacesBeyondWindow);
    const auto near = [&](std::int64_t shift) {
        return !m_synced || Distance(shift, m_shift) <= kAviMostMovedBytes;
    };
    const auto add = [&](std::size_t stop, std::size_t chunk, Fit fit) {
        const std::int64_t shift = Signed(m_ahead[chunk].head) - Signed(HeadOf(m_stops[stop]));
        if (stop >= m_next && near(shift)) pairs.push_back({stop, chunk, shift, fit});
    };
    for (std::size_t j = 0; j < chunks; ++j) {
        const AviScannedChunk& chunk = m_ahead[j];
        if (chunk.kind == AviScannedChunk::Kind::Index) {
            if (const std::optional<std::size_t> index = m_index.ChunkFoundAt(chunk.head)) {
                if (m_stopOfIndexChunk[*index] != kNoStop) {
                    add(m_stopOfIndexChunk[*index], j, Fit::Full);
                }
            }
            continue;
        }
        if (!OfAStream(chunk)) continue;
        for (std::size_t k = m_next; k < windowEnd; ++k) {
            if (FitOf(k, chunk) == Fit::Full) add(k, j, Fit::Full);
        }
        const std::uint64_t stated =
            static_cast<std::uint64_t>(std::max<std::int64_t>(0, Signed(chunk.head) - m_shift));
        const std::uint64_t dataSize = chunk.dataEnd - chunk.Data();
        std::size_t firstPlace = m_next;
        while (firstPlace < stops && m_stops[firstPlace].indexChunk) ++firstPlace;
        if (firstPlace >= stops) continue;
        for (const std::uint64_t size : {std::uint64_t{chunk.size}, dataSize, dataSize - 1}) {
            if (size > UINT32_MAX || (size != chunk.size && dataSize == chunk.size)) continue;
            for (const std::size_t place : m_index.Like(
                     chunk.code, static_cast<std::uint32_t>(size), m_stops[firstPlace].item, stated,
                     kAviMostMovedBytes, kNearestPlaces)) {
                const std::size_t stop = StopAt(Signed(m_index.Places()[place].head), windowEnd);
                if (stop < stops && !m_stops[stop].indexChunk && m_stops[stop].item == place &&
                    FitOf(stop, chunk) == Fit::Full) {
                    add(stop, j, Fit::Full);
                }
            }
        }
    }
    // Chunks whose code or size is damaged stand where the chunks around them agree.
    std::unordered_map<std::int64_t, std::size_t> shifts{{m_shift, 0}};
    for (const Pair& pair : pairs) ++shifts[pair.shift];
    std::vector<std::pair<std::size_t, std::int64_t>> common;
    for (const auto& [shift, count] : shifts) common.emplace_back(count, shift);
    std::sort(common.begin(), common.end(), [this](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return Distance(a.second, m_shift) < Distance(b.second, m_shift);
    });
    if (common.size() > kShiftsTried) common.resize(kShiftsTried);
    // Only between chunks that stand on the places beside, at the same shift: chunks that merely
    // begin where a place does, as false heads may, are not taken for damaged ones.
    const auto onItsPlace = [&](std::ptrdiff_t j, std::ptrdiff_t stop, std::int64_t shift) {
        // Before the window: the chunk placed last, or the movi list's beginning.
        if (j < 0) {
            return stop + 1 == static_cast<std::ptrdiff_t>(m_next) && (m_synced || m_next == 0) &&
                   shift == m_shift;
        }
        if (stop < 0 || static_cast<std::size_t>(stop) >= stops) return false;
        if (static_cast<std::size_t>(j) >= chunks)
            return static_cast<std::size_t>(j) >= m_ahead.size();
        const AviScannedChunk& chunk = m_ahead[static_cast<std::size_t>(j)];
        return Signed(chunk.head) - shift ==
                   Signed(HeadOf(m_stops[static_cast<std::size_t>(stop)])) &&
               FitOf(static_cast<std::size_t>(stop), chunk) != Fit::None;
    };
    // Or the chunk before, itself damaged, was walked to this one intact.
    const auto walkedFrom = [&](std::size_t j, std::size_t stop) {
        if (j == 0 || stop == 0 || stop - 1 < m_next) return false;
        const AviScannedChunk& before = m_ahead[j - 1];
        return OfAStream(before) && MovedBy(before, m_ahead[j]) == 0 &&
               FitOf(stop - 1, before) != Fit::None;
    };
    // The last place of a part has no place after it: the part's index chunk follows.
    const auto lastOfPart = [&](std::size_t stop) {
        return stop + 1 >= stops || m_stops[stop + 1].indexChunk;
    };
    const auto between = [&](std::size_t j, std::size_t stop, std::int64_t shift,
                             bool afterBreak = false) {
        const auto at = static_cast<std::ptrdiff_t>(j);
        const auto place = static_cast<std::ptrdiff_t>(stop);
        if (!afterBreak && !onItsPlace(at - 1, place - 1, shift) && !walkedFrom(j, stop)) {
            return false;
        }
        if (lastOfPart(stop) || onItsPlace(at + 1, place + 1, shift)) return true;
        // Or, the place after being damaged too, the walk goes on intact to a chunk that its own
        // place bears out, at the same shift.
        for (std::size_t later = j + 1; later <= j + kRepairedBeside && later < chunks; ++later) {
            if (!OfAStream(m_ahead[later]) || MovedBy(m_ahead[later - 1], m_ahead[later]) != 0) {
                return false;
            }
            const std::size_t own = StopAt(Signed(m_ahead[later].head) - shift, stop + 1);
            if (own < stops && FitOf(own, m_ahead[later]) == Fit::Full) return true;
        }
        return false;
    };
    for (std::size_t j = 0; j < chunks; ++j) {
        const AviScannedChunk& chunk = m_ahead[j];
        if (!OfAStream(chunk)) continue;
        for (const auto& [count, shift] : common) {
            const std::int64_t stated = Signed(chunk.head) - shift;
            const std::size_t stop = StopAt(stated, m_next);
            // A chunk of one size, as sound has, on a place beyond the window at a shift that
            // other chunks agree with.
            if (stop < stops && stop >= windowEnd && FitOf(stop, chunk) == Fit::Full) {
                add(stop, j, Fit::Full);
            }
            if (stop < stops && FitOf(stop, chunk) == Fit::Repaired && between(j, stop, shift)) {
                add(stop, j, Fit::Repaired);
            }
            // Or, where the walk came to it intact at the shift before, the entry's place is
            // damaged: the place between those of the chunks beside it still tells it by its code
            // and size.
            if (shift != m_shift || chunk.afterBreak) continue;
            const std::size_t after =
                j == 0 ? m_next : StopAt(Signed(m_ahead[j - 1].head) - shift, m_next);
            const std::size_t own = j == 0 ? after : after + 1;
            if (after < stops && own < stops && !m_stops[own].indexChunk &&
                HeadOf(m_stops[own]) !=
                    static_cast<std::uint64_t>(std::max<std::int64_t>(0, stated)) &&
                FitOf(own, chunk) == Fit::Full && between(j, own, shift)) {
                pairs.push_back({own, j, shift, Fit::Repaired});
            }
        }
    }
    // The first chunk after a break whose code the next place lists, where the chunks after it
    // bear out the shift that it stands at: the break moved it, and the place's size is damaged.
    for (std::size_t j = 0; j < chunks && m_next < stops; ++j) {
        const AviScannedChunk& chunk = m_ahead[j];
        if (!OfAStream(chunk)) continue;
        const std::int64_t shift = Signed(chunk.head) - Signed(HeadOf(m_stops[m_next]));
        if (chunk.afterBreak && near(shift) && FitOf(m_next, chunk) == Fit::Repaired &&
            between(j, m_next, shift, true)) {
            pairs.push_back({m_next, j, shift, Fit::Repaired});
        }
        break;
    }
    // A chunk goes on a stop at one shift once, as its best fit.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        if (a.chunk != b.chunk) return a.chunk < b.chunk;
        if (a.stop != b.stop) return a.stop < b.stop;
        return a.shift != b.shift ? a.shift < b.shift : a.fit > b.fit;
    });
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const Pair& a, const Pair& b) {
                                return a.chunk == b.chunk && a.stop == b.stop && a.shift == b.shift;
                            }),
                pairs.end());
    return pairs;
}

void AviAligner::Cost(std::vector<Pair>& pairs) const {
    // Unplaced chunks before each chunk of the window: destroyed stretches cost nothing, as the
    // places around them tell what they held.
    std::vector<std::int64_t> unplacedBefore(1, 0);
    for (const AviScannedChunk& chunk : m_ahead) {
        unplacedBefore.push_back(unplacedBefore.back() + UnplacedCost(chunk));
    }
    const auto lostBefore = [this](std::size_t stop) {
        return LostBefore(stop) - LostBefore(m_next);
    };
    std::vector<std::size_t> stopsUsed;
    for (const Pair& pair : pairs) stopsUsed.push_back(pair.stop);
    std::sort(stopsUsed.begin(), stopsUsed.end());
    stopsUsed.erase(std::unique(stopsUsed.begin(), stopsUsed.end()), stopsUsed.end());
    const auto rank = [&](std::size_t stop) {
        return static_cast<std::size_t>(std::lower_bound(stopsUsed.begin(), stopsUsed.end(), stop) -
                                        stopsUsed.begin());
    };
    // Each pair's cost is the least of: all before it unplaced and lost; after a pair at the same
    // shift; after any pair before it in both sequences, with a change of shift. Costs are kept
    // less what the places and chunks up to them would cost unplaced, so that the least of those
    // before is one query.
    const std::int64_t statedStart = m_next < m_stops.size() ? Signed(HeadOf(m_stops[m_next])) : 0;
    // Since the last chunk taken: the bytes walked past in earlier windows count too, and
    // whether the walk broke anywhere up to each chunk.
    const std::int64_t foundStart = Signed(m_lastEnd);
    std::vector<bool> brokenUpTo;
    for (bool broken = m_brokenSinceTaken; const AviScannedChunk& chunk : m_ahead) {
        broken = broken || chunk.afterBreak;
        brokenUpTo.push_back(broken);
    }
    PrefixMinimum anyBefore(stopsUsed.size());
    std::unordered_map<std::int64_t, std::pair<std::int64_t, std::ptrdiff_t>> sameShift;
    // The pairs of the chunk just before, by shift.
    std::unordered_map<std::int64_t, std::pair<std::int64_t, std::ptrdiff_t>> previous;
    std::size_t previousChunk = SIZE_MAX;
    for (std::size_t group = 0; group < pairs.size();) {
        const std::size_t chunk = pairs[group].chunk;
        std::size_t end = group;
        while (end < pairs.size() && pairs[end].chunk == chunk) ++end;
        const AviScannedChunk* before = chunk > 0    ? &m_ahead[chunk - 1]
                                        : m_previous ? &*m_previous
                                                     : nullptr;
        const std::int64_t moved = before ? MovedBy(*before, m_ahead[chunk]) : 0;
        if (previousChunk + 1 != chunk) previous.clear();
        const std::int64_t kindCost = m_ahead[chunk].afterBreak ? kShiftAtBreak : kShiftIntact;
        for (std::size_t p = group; p < end; ++p) {
            Pair& pair = pairs[p];
            // What stands between the chunk and the one before beyond what stands between their
            // places, as the heads of rec lists do, is added.
            const std::int64_t added = moved - StatedGap(pair.stop);
            // Told from the shift that the window began at, which most breaks leave alone. Bytes
            // added that the walk passed intact, as chunks it skips or holds no place for, are no
            // more doubtful for being many.
            const std::int64_t change = pair.shift - m_shift;
            const bool accounted = change > 0 && !brokenUpTo[pair.chunk] &&
                                   Signed(m_ahead[pair.chunk].head) - foundStart >= change;
            const std::int64_t shiftCost =
                kindCost + (accounted ? 0
                                      : MagnitudeCost(Distance(pair.shift, m_shift)) +
                                            UnexplainedCost(pair, statedStart, foundStart));
            const std::int64_t passed = lostBefore(pair.stop) + unplacedBefore[chunk];
            std::int64_t best = kNever;
            if (pair.fit == Fit::Full || pair.shift == m_shift || m_ahead[chunk].afterBreak) {
                best = passed + (pair.shift == m_shift ? 0 : shiftCost);
            }
            const auto same = sameShift.find(pair.shift);
            if (same != sameShift.end() && same->second.first + passed < best &&
                pairs[static_cast<std::size_t>(same->second.second)].stop < pair.stop) {
                best = same->second.first + passed;
                pair.before = same->second.second;
            }
            if (pair.fit == Fit::Full) {
                const auto [least, at] = anyBefore.Before(rank(pair.stop));
                if (least < kNever && least + passed + shiftCost < best) {
                    best = least + passed + shiftCost;
                    pair.before = at;
                }
            }
            // Bytes that stand between two chunks are added: chunks that the walk passes intact,
            // or, after a break, damage; unless then the chunk could as well stand on a later
            // place at the shift before, as chunks of one size can: those bytes may be the chunks
            // of the places between, destroyed.
            const auto later = [&] {
                const std::size_t at =
                    StopAt(Signed(m_ahead[chunk].head) - (pair.shift - added), pair.stop + 1);
                return at < m_stops.size() && FitOf(at, m_ahead[chunk]) == Fit::Full;
            };
            const bool asLongAsAChunk = added > 0 && m_ahead[chunk].afterBreak &&
                                        ((pair.stop + 1 < m_stops.size() &&
                                          FitOf(pair.stop + 1, m_ahead[chunk]) == Fit::Full) ||
                                         later());
            if (added != 0 && pair.fit == Fit::Full && !asLongAsAChunk) {
                if (chunk == 0 && m_synced && pair.shift == m_shift + added &&
                    passed + kShiftExplained < best) {
                    best = passed + kShiftExplained;
                    pair.before = -1;
                }
                const auto explained = previous.find(pair.shift - added);
                if (explained != previous.end() &&
                    explained->second.first + passed + kShiftExplained < best &&
                    pairs[static_cast<std::size_t>(explained->second.second)].stop < pair.stop) {
                    best = explained->second.first + passed + kShiftExplained;
                    pair.before = explained->second.second;
                }
            }
            pair.cost = best >= kNever ? kNever : best + (pair.fit == Fit::Full ? 0 : kRepaired);
        }
        previous.clear();
        const auto keep = [](auto& byShift, std::int64_t shift, std::int64_t kept,
                             std::ptrdiff_t p) {
            auto [at, added] = byShift.try_emplace(shift, kept, p);
            if (!added && kept < at->second.first) at->second = {kept, p};
        };
        for (std::size_t p = group; p < end; ++p) {
            const Pair& pair = pairs[p];
            if (pair.cost >= kNever) continue;
            const std::int64_t kept =
                pair.cost - lostBefore(pair.stop + 1) - unplacedBefore[chunk + 1];
            const auto at = static_cast<std::ptrdiff_t>(p);
            keep(sameShift, pair.shift, kept, at);
            keep(previous, pair.shift, kept, at);
            anyBefore.Lower(rank(pair.stop), kept, at);
        }
        previousChunk = chunk;
        group = end;
    }
}

std::int64_t AviAligner::UnexplainedCost(const Pair& pair, std::int64_t statedStart,
                                         std::int64_t foundStart) const {
    if (m_typicalBytes == 0) return 0;
    // Bytes lost are as many as the places passed held, and bytes added as many as the chunks
    // walked past: what neither accounts for, give or take a chunk cut short, counts as so many
    // chunks lost.
    const std::int64_t moved = pair.shift - m_shift;
    const std::int64_t accounted = moved < 0 ? Signed(HeadOf(m_stops[pair.stop])) - statedStart
                                             : Signed(m_ahead[pair.chunk].head) - foundStart;
    const std::int64_t unexplained =
        std::abs(moved) - std::max<std::int64_t>(0, accounted) - Signed(m_typicalBytes);
    return unexplained > 0 ? unexplained / Signed(m_typicalBytes) * kLostPlace : 0;
}

std::int64_t AviAligner::UnplacedCost(const AviScannedChunk& chunk) const {
    switch (chunk.kind) {
        case AviScannedChunk::Kind::Lost: return 0;
        case AviScannedChunk::Kind::Index: {
            const std::optional<std::size_t> index = m_index.ChunkFoundAt(chunk.head);
            return index && m_stopOfIndexChunk[*index] != kNoStop ? kUnplacedIndexChunk
                                                                  : kUnplacedChunk;
        }
        case AviScannedChunk::Kind::Video:
        case AviScannedChunk::Kind::Other: return kUnplacedChunk;
    }
    return kUnplacedChunk;
}

std::size_t AviAligner::FirstRun(const std::vector<Pair>& chain, std::size_t chunks) const {
    const auto nextChunk = [&](std::size_t chunk) {
        do {
            ++chunk;
        } while (chunk < chunks && m_ahead[chunk].kind == AviScannedChunk::Kind::Lost);
        return chunk;
    };
    // The file's end, the last place or a part's index chunk ends a run early.
    const bool all = m_ended && chunks == m_ahead.size();
    const auto runsFrom = [&](std::size_t first) {
        for (std::size_t i = first;; ++i) {
            const Pair& pair = chain[i];
            if (pair.fit != Fit::Full) return false;
            if (i + 1 - first >= kAgreeingRun || m_stops[pair.stop].indexChunk ||
                pair.stop + 1 >= m_stops.size()) {
                return true;
            }
            const std::size_t chunk = nextChunk(pair.chunk);
            if (i + 1 >= chain.size()) return all && chunk >= chunks;
            const Pair& next = chain[i + 1];
            if (next.chunk != chunk || next.stop != pair.stop + 1 || next.shift != pair.shift) {
                return false;
            }
        }
    };
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (runsFrom(i)) return i;
    }
    return chain.size();
}

bool AviAligner::Align(std::size_t window) {
    Fetch(window);
    const std::size_t chunks = std::min(window, m_ahead.size());
    std::vector<Pair> pairs = Pairs(chunks);
    Cost(pairs);
    // The least cost of all the window's chunks, the places after the last chunk placed left to
    // the chunks after the window. A chunk left after the last one placed is taken to leave its
    // place lost too, so that placing none is no cheaper than a change of shift that places them.
    std::vector<std::int64_t> unplacedAfter(chunks + 1, 0);
    for (std::size_t j = chunks; j-- > 0;) {
        unplacedAfter[j] = unplacedAfter[j + 1] + UnplacedCost(m_ahead[j]) +
                           (m_ahead[j].kind == AviScannedChunk::Kind::Lost ? 0 : kLostPlace);
    }
    // Where the file ends within the window, no later chunk can take the places after the last
    // one placed: they count as lost.
    const bool all = m_ended && chunks == m_ahead.size();
    const auto placesLeft = [&](std::size_t from) {
        return all ? LostBefore(m_stops.size()) - LostBefore(from) : 0;
    };
    // Where the window ends before the part does, the part's index chunk tells at what shift its
    // last places stand: a chain that ends at another shift must change it again.
    const auto pending = [&](const Pair& pair) -> std::int64_t {
        if (all) return 0;
        const std::size_t part = PartOf(pair.stop);
        if (part + 1 >= m_partFirstStop.size()) return 0;
        const Stop& anchor = m_stops[m_partFirstStop[part + 1] - 1];
        const AviIndexChunk& chunk = m_index.Chunks()[anchor.item];
        const std::int64_t shift = Signed(chunk.found) - Signed(chunk.stated);
        return shift == pair.shift ? 0 : kShiftAtBreak + MagnitudeCost(Distance(shift, pair.shift));
    };
    std::ptrdiff_t end = -1;
    std::int64_t best = unplacedAfter[0] + placesLeft(m_next);
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        if (pairs[p].cost >= kNever) continue;
        const std::int64_t total = pairs[p].cost + unplacedAfter[pairs[p].chunk + 1] +
                                   placesLeft(pairs[p].stop + 1) + pending(pairs[p]);
        if (total <= best) {
            best = total;
            end = static_cast<std::ptrdiff_t>(p);
        }
    }
    std::vector<Pair> chain;
    for (std::ptrdiff_t p = end; p >= 0; p = pairs[static_cast<std::size_t>(p)].before) {
        chain.push_back(pairs[static_cast<std::size_t>(p)]);
    }
    std::reverse(chain.begin(), chain.end());
    // What the alignment decides up to where its chunks agree again is taken; the rest is decided
    // anew from there. Without agreement, the window grows, up to a bound.
    const std::size_t run = FirstRun(chain, chunks);
    const bool agreed = run < chain.size();
    if (!agreed && window < kMostWindow && !all) return false;
    if (agreed) chain.resize(run + 1);
    const std::size_t taken = agreed ? chain.back().chunk + 1 : chunks;
    std::size_t chunk = 0;
    for (const Pair& pair : chain) {
        for (; chunk < pair.chunk; ++chunk) Leave(chunk, pair.shift);
        Take(pair);
        ++chunk;
    }
    for (; chunk < taken; ++chunk) Leave(chunk, std::nullopt);
    // The alignment goes on at the places and the shift where it stands: the places that the next
    // chunk placed passes were not explained.
    m_unresolved = !agreed;
    m_wideWindow = !agreed;
    m_previous = m_ahead[taken - 1];
    m_ahead.erase(m_ahead.begin(), m_ahead.begin() + static_cast<std::ptrdiff_t>(taken));
    return true;
}

bool AviAligner::InPartIndexHeader(std::int64_t head) const {
    const auto after = std::upper_bound(m_partIndexes.begin(), m_partIndexes.end(), head);
    return after != m_partIndexes.begin() &&
           head < *std::prev(after) + Signed(kHeadBytes + avi::kIndexHeaderBytes);
}

bool AviAligner::Covered(std::int64_t head) const {
    if (head < 0 || m_stops.empty()) return false;
    const auto after =
        std::upper_bound(m_stops.begin(), m_stops.end(), static_cast<std::uint64_t>(head),
                         [this](std::uint64_t h, const Stop& stop) { return h < HeadOf(stop); });
    if (after == m_stops.begin()) return false;
    const Stop& stop = *std::prev(after);
    return !stop.indexChunk &&
           static_cast<std::uint64_t>(head) <
               m_parts[PartOf(static_cast<std::size_t>(std::prev(after) - m_stops.begin()))].second;
}

bool AviAligner::BetweenPlaces(std::int64_t head, std::uint32_t size) const {
    if (head < 0) return false;
    const auto at = static_cast<std::uint64_t>(head);
    const std::size_t next = FirstStopFrom(head, 0);
    if (next < m_stops.size() && HeadOf(m_stops[next]) < at + kHeadBytes + size) return false;
    if (next == 0) return true;
    // After a part's index chunk stands the next part, whose places the index lists.
    const Stop& before = m_stops[next - 1];
    if (before.indexChunk) return false;
    // The place last taken reaches as far as its chunk, whatever its entry says.
    const std::int64_t end =
        next == m_next && m_synced ? m_lastGiven.second : Signed(HeadOf(before) + before.bytes);
    return end <= head + Signed(avi::kMissingPadBytes);
}

std::pair<std::int64_t, std::int64_t> AviAligner::StatedExtent(const AviScannedChunk& chunk,
                                                               std::int64_t shift) const {
    const std::int64_t head = Signed(chunk.head) - shift;
    return {head, head + Signed(kHeadBytes) + chunk.size};
}

VideoChunk AviAligner::SlotOf(const AviScannedChunk& chunk, AviSlotReason reason) const {
    return {chunk.Data(),
            static_cast<std::uint32_t>(chunk.dataEnd - chunk.Data()),
            reason,
            -1,
            Signed(chunk.head),
            0};
}

void AviAligner::Take(const Pair& pair) {
    const Stop& stop = m_stops[pair.stop];
    const AviScannedChunk& chunk = m_ahead[pair.chunk];
    Count(pair);
    const std::pair<std::int64_t, std::int64_t> extent = StatedExtent(chunk, pair.shift);
    // Chunks walked to intact since the last one placed that no place took are those of the
    // first places passed, where these are no fewer: the entries of those places are damaged.
    if (!m_held.empty() && m_held.size() <= m_videoBefore[pair.stop] - m_videoBefore[m_next]) {
        for (VideoChunk& held : m_held) {
            while (!m_stops[m_next].video) ++m_next;
            // One that stands on that place, as far moved as the chunk before, is damaged itself.
            if (held.head == Signed(HeadOf(m_stops[m_next])) + m_shift) {
                held.reason = AviSlotReason::Repaired;
                held.shift = m_shift;
            }
            held.place = m_stops[m_next++].item;
            Emit(held);
        }
    }
    m_held.clear();
    Pass(m_next, pair.stop, m_unresolved ? AviSlotReason::Unresolved : AviSlotReason::Lost, extent);
    m_unresolved = false;
    if (stop.video) {
        VideoChunk slot =
            SlotOf(chunk, pair.fit == Fit::Full ? AviSlotReason::Matched : AviSlotReason::Repaired);
        slot.place = stop.item;
        slot.shift = pair.shift;
        Emit(slot);
    }
    m_lastGiven = extent;
    m_next = pair.stop + 1;
    m_shift = pair.shift;
    m_synced = true;
    m_brokenSinceTaken = false;
    m_lastEnd = std::max(m_lastEnd, chunk.dataEnd);
}

void AviAligner::Leave(std::size_t position, std::optional<std::int64_t> nextShift) {
    const AviScannedChunk& chunk = m_ahead[position];
    // A walk that does not break keeps the shift; after a break, the chunk stands as far moved as
    // the next one placed.
    m_brokenSinceTaken = m_brokenSinceTaken || chunk.afterBreak;
    const bool intactSinceTaken =
        !m_brokenSinceTaken && chunk.head + avi::kMissingPadBytes >= m_lastEnd;
    const std::int64_t shift = m_brokenSinceTaken && nextShift ? *nextShift : m_shift;
    const std::int64_t stated = Signed(chunk.head) - shift;
    // After a break, where the next chunk placed stands, this one would stand among the places
    // passed: it is a copy of what was passed.
    if (m_brokenSinceTaken && nextShift && m_synced &&
        Signed(chunk.head) - *nextShift < m_lastGiven.second) {
        return;
    }
    // No index covers it where it stands before the places still to come, or after all of a
    // part's places; beyond places still to come, bytes were added before it.
    const bool uncovered =
        !Covered(stated) && (m_next >= m_stops.size() || stated < Signed(HeadOf(m_stops[m_next])) ||
                             m_stops[m_next].indexChunk);
    std::optional<AviSlotReason> reason;
    if (chunk.kind == AviScannedChunk::Kind::Lost) {
        // A destroyed stretch where the indexes state another stream's chunk or an index chunk
        // was that chunk.
        // Nor one that no chunk of a stream follows: after the chunks stand only indexes.
        const std::size_t at = StopAt(stated, 0);
        if (uncovered && (at >= m_stops.size() || m_stops[at].video) &&
            (m_stops.empty() || (Fetch(position + 2) && OfAStream(m_ahead[position + 1])))) {
            reason = AviSlotReason::JudgedLost;
        }
    } else if (chunk.kind == AviScannedChunk::Kind::Video) {
        const bool intact = !chunk.afterBreak && chunk.head + avi::kMissingPadBytes >= m_lastEnd;
        // Where a part index's head is destroyed, the walk goes on at a field of its header that
        // reads like a chunk's head.
        const bool inIndexHeader = chunk.afterBreak && InPartIndexHeader(stated);
        if (uncovered && !inIndexHeader) {
            reason = AviSlotReason::NoIndex;
        } else if (m_synced && intact && FirstStopFrom(stated, m_next) == m_next &&
                   BetweenPlaces(stated, chunk.size)) {
            // Walked to intact from the last chunk taken, and touching no place.
            reason = AviSlotReason::Unindexed;
        }
    }
    if (!reason) {
        if (chunk.kind == AviScannedChunk::Kind::Video && intactSinceTaken &&
            m_held.size() < kMostHeld) {
            m_held.push_back(SlotOf(chunk, AviSlotReason::Held));
        }
        return;
    }
    if (m_counted && chunk.head > m_lastEnd) m_uncountedGap += chunk.head - m_lastEnd;
    VideoChunk slot = SlotOf(chunk, *reason);
    if (*reason == AviSlotReason::JudgedLost) slot.size = 0;
    if (*reason != AviSlotReason::JudgedLost) m_lastGiven = StatedExtent(chunk, shift);
    slot.shift = *reason == AviSlotReason::Unindexed ? shift : 0;
    Emit(slot);
    m_lastEnd = std::max(m_lastEnd, chunk.dataEnd);
}

void AviAligner::Pass(std::size_t from, std::size_t to, AviSlotReason reason,
                      std::pair<std::int64_t, std::int64_t> next) {
    if (from >= to) return;
    const std::size_t lost = m_videoBefore[to] - m_videoBefore[from];
    if (lost == 0) return;
    if (lost > kLostTold) {
        Emit({0, 0, reason, m_stops[from].item, -1, m_shift}, lost);
        return;
    }
    for (std::size_t stop = from; stop < to; ++stop) {
        if (GivesLostSlot(stop, next)) Emit({0, 0, reason, m_stops[stop].item, -1, m_shift});
    }
}

bool AviAligner::GivesLostSlot(std::size_t stop, std::pair<std::int64_t, std::int64_t> next) const {
    // A place that stands inside the chunk given last, or inside the one placed next, as they
    // are moved, is no chunk's: its entry is damaged.
    const auto inside = [](std::int64_t head, const std::pair<std::int64_t, std::int64_t>& chunk) {
        return head > chunk.first && head < chunk.second;
    };
    const std::int64_t head = Signed(HeadOf(m_stops[stop]));
    return m_stops[stop].video && !inside(head, m_lastGiven) && !inside(head, next);
}

void AviAligner::Emit(const VideoChunk& slot, std::size_t repeats) {
    if (m_counted &&
        (slot.reason == AviSlotReason::NoIndex || slot.reason == AviSlotReason::JudgedLost)) {
        if (m_uncounted.empty()) m_uncountedShift = m_shift;
        m_uncounted.insert(m_uncounted.end(), repeats, slot);
        return;
    }
    Flush();
    m_slots.emplace_back(slot, repeats);
    m_given += repeats;
}

void AviAligner::Count(const Pair& pair) {
    if (m_uncounted.empty()) return;
    const std::size_t stop = pair.stop;
    const std::size_t part = PartOf(stop);
    const std::optional<std::uint64_t>& before = m_framesBefore[part];
    if (!before) return;
    const std::size_t partFirst = m_partFirstStop[part];
    const std::uint64_t wanted = *before + m_videoBefore[stop] - m_videoBefore[partFirst];
    // The places passed give lost slots, but for those whose entries are damaged.
    std::uint64_t passedSlots = m_videoBefore[stop] - m_videoBefore[m_next];
    if (passedSlots <= kLostTold) {
        const std::pair<std::int64_t, std::int64_t> next =
            StatedExtent(m_ahead[pair.chunk], pair.shift);
        passedSlots = 0;
        for (std::size_t s = m_next; s < stop; ++s) passedSlots += GivesLostSlot(s, next);
    }
    const std::uint64_t given = m_given + m_uncounted.size() + passedSlots;
    if (given > wanted) {
        // Destroyed stretches judged to have held a frame are the doubtful slots.
        std::uint64_t excess = given - wanted;
        for (auto slot = m_uncounted.end(); excess > 0 && slot != m_uncounted.begin();) {
            --slot;
            if (slot->reason == AviSlotReason::JudgedLost) {
                slot = m_uncounted.erase(slot);
                --excess;
            }
        }
    } else if (given < wanted && m_smallestBytes > 0) {
        // No more frames than the bytes that no chunk found accounts for could have held: those
        // destroyed among the chunks, and those lost, less what the places passed in this part
        // held.
        const std::int64_t lost = m_uncountedShift - pair.shift;
        const std::size_t passedFrom = std::max(m_next, partFirst);
        const std::int64_t passed =
            passedFrom < stop ? Signed(HeadOf(m_stops[stop])) - Signed(HeadOf(m_stops[passedFrom]))
                              : 0;
        // Those destroyed after the last of them, before the chunk placed now, count too.
        const std::int64_t before =
            std::max<std::int64_t>(0, Signed(m_ahead[pair.chunk].head) - Signed(m_lastEnd));
        const std::uint64_t missing = static_cast<std::uint64_t>(std::max<std::int64_t>(
            0, Signed(m_uncountedGap) + before + std::max<std::int64_t>(0, lost) - passed));
        const std::uint64_t added = std::min(wanted - given, missing / m_smallestBytes);
        m_uncounted.insert(m_uncounted.end(), added,
                           VideoChunk{0, 0, AviSlotReason::Counted, -1, -1, 0});
    }
    Flush();
}

void AviAligner::Flush() {
    for (const VideoChunk& slot : m_uncounted) m_slots.emplace_back(slot, 1);
    m_given += m_uncounted.size();
    m_uncounted.clear();
    m_uncountedGap = 0;
}
