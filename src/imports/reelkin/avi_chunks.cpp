#include "imports/reelkin/avi_chunks.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>

namespace {

constexpr std::uint64_t kHeadBytes = 8;
constexpr std::uint64_t kListHeadBytes = 12;

// A larger chunk of a stream is a damaged size: no picture needs so much.
constexpr std::uint32_t kMaxStreamChunkBytes = 1 << 26;

// A chunk is taken as moved by bytes lost or added when this many entries of the same code and
// size, the nearest, are tried, and the entries after one of them agree on where it went: each of
// the next four, or of as many as the indexes hold, and two at least but near their end.
constexpr std::size_t kCandidates = 8;
constexpr int kEntriesThatAgree = 4;
constexpr int kLeastEntriesThatAgree = 2;
// Where the indexes list none of the chunks that the walk finds, they are no longer searched at
// every chunk.
constexpr int kMostFailedSearches = 64;

// A stretch written twice is told where a chunk's head stands again as far on as the bytes
// around it, all of them; so many of the last chunks' heads are kept for that, and copies so
// long at the most are found.
constexpr std::size_t kHeadsKept = 1024;
constexpr std::uint64_t kMostCopiedBytes = 1 << 20;
// The first bytes of the last sound chunks tell how the stream's chunks begin, where they share
// at least two.
constexpr std::size_t kStartBytes = 4;
constexpr std::size_t kStartsKept = 4;
constexpr std::size_t kLeastCommonStart = 2;
constexpr int kChunksLookedAhead = 16;
// The sizes of the last sound chunks tell how long the stream's chunks are; a stretch shorter than
// this is not taken for one by its length alone.
constexpr std::size_t kSizesKept = 8;
constexpr std::uint64_t kLeastLengthTold = 64;
// A destroyed code is still one of the stream's where so many of its characters are.
constexpr int kLegibleCharacters = 2;
// Bytes added inside a chunk are told by a run of zeros as long as they are, or by a run of bytes
// that stand again as far on, as long as they are or this long.
constexpr std::uint64_t kLeastCopiedBytes = 256;
// A run of so many whole chunks of the streams is a part's, not the entries of an index.
constexpr int kChunksInARun = 3;
constexpr std::uint64_t kIdx1EntryBytes = 16;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string CodeText(std::uint32_t code) {
    std::string text(4, '\0');
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>(code >> (8 * i) & 0xff);
    return text;
}

/// Whether a chunk's head can begin with this character: a stream's number, or one of the codes
/// that stand among the chunks.
bool CanBegin(char c) {
    return IsDigit(c) || c == 'i' || c == 'J' || c == 'L' || c == 'R';
}

}  // namespace

AviChunkWalk::AviChunkWalk(AviFile& file, const AviVideoStream& stream)
    : m_file(file), m_stream(stream), m_at(stream.firstChunk) {
    if (!stream.passed.empty()) FindFirstList();
    m_index = ReadAviIndex(m_file, m_stream);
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
    return IsPrintableCode(code) ? Kind::Unknown : Kind::Damaged;
}

AviChunkWalk::Head AviChunkWalk::HeadAt(std::uint64_t at, bool afterIndexCounts) {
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
    while (m_found.empty()) {
        if (m_done || m_at + kHeadBytes > m_file.Size()) return std::nullopt;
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
        if (Whole(head) && (m_listEnds.empty() || head.DataEnd() <= m_listEnds.back())) {
            next = NextAfter(head);
        }
        if (!next) {
            Recover(head);
            continue;
        }
        Pass(head, *next);
        Take(head, head.DataEnd(), true);
    }
    const VideoChunk chunk = m_found.front();
    m_found.pop_front();
    return chunk;
}

void AviChunkWalk::Recover(const Head& head) {
    m_broken = true;
    const bool whole = Whole(head);
    // What follows a closing index that cannot be walked is its entries, not chunks.
    if (head.code == FourCc("idx1")) m_afterIndex = true;
    // What follows an index chunk that cannot be walked on from is still to be counted.
    TakeIndex(head);
    m_broken = true;

    const std::optional<std::uint64_t> found = Resync(head);
    if (!found) {
        // The file is cut here, or what follows holds no chunks. A chunk that overruns a list that
        // the file holds whole ends with it.
        m_done = true;
        if (whole) {
            Take(head, head.DataEnd(), false);
        } else if (!m_listEnds.empty() && m_listEnds.back() > head.Data()) {
            Take(head, m_listEnds.back(), false);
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
    // Where an index lists a chunk within what cannot be walked, a broken chunk ends there.
    std::uint64_t end = next;
    if (HasStated(head.Data())) {
        const auto listed = m_index.After(Stated(head.Data()));
        if (listed != m_index.All().end() && Actual(listed->head) < next) {
            end = Actual(listed->head);
        }
    }

    // A chunk of nothing but zeros that cannot be walked on from is where zeros were added into a
    // head: it is taken with what follows up to the next head.
    const bool zeros =
        head.kind == Kind::Video && head.size > 0 && whole && AllZero(head.Data(), head.DataEnd());
    if (whole && next >= head.DataEnd() && !zeros) {
        // An index or padding that states too small a size runs on up to the next chunk.
        const std::string code = CodeText(head.code);
        if (code == "JUNK" || code.starts_with("ix")) {
            m_at = std::max(end, head.End());
            return;
        }
        // The chunk is sound; what follows it is not.
        Pass(head, head.End() <= next ? head.End() : head.DataEnd());
        Take(head, head.DataEnd(), false);
        return;
    }
    m_at = next;
    if ((head.kind == Kind::Video || head.kind == Kind::Other) && !zeros) {
        // A chunk whose code is intact keeps its data up to where the next chunk begins; what
        // stood between is still to be counted.
        Take(head, end, false);
        m_broken = true;
        return;
    }
    // The head is destroyed, or its data. Where the indexes list the chunk at the next head, or the
    // first in the lists that begin there, they tell how many chunks the stretch held once the walk
    // takes it.
    Head after = HeadAt(next);
    while (after.kind == Kind::List) after = HeadAt(after.at + kListHeadBytes);
    if (InCopy(next, next) || (IsStreamChunkCode(after.code) && Locate(after, Sound(after)))) {
        return;
    }
    if (WasVideoChunk(head, next)) GiveLost(1);
}

std::optional<std::uint64_t> AviChunkWalk::Resync(const Head& head) {
    const std::uint64_t from = head.kind == Kind::Damaged ? head.at + 1 : head.Data();
    const std::optional<std::uint64_t> found = NextSoundHead(from);
    // A chunk that an index lists nearer goes on, where its head stands as the entry says.
    const std::uint64_t until = found.value_or(m_file.Size());
    if (!HasStated(from)) return found;
    for (auto entry = m_index.At(Stated(from)).first;
         entry != m_index.All().end() && Actual(entry->head) < until; ++entry) {
        const std::uint64_t at = Actual(entry->head);
        const Head listed = HeadAt(at, false);
        if (listed.code == entry->code && listed.size == entry->size && Whole(listed)) return at;
    }
    return found;
}

void AviChunkWalk::BeginPart() {
    m_afterIndex = false;
    m_listEnds.clear();
    m_moviEnd = 0;
}

void AviChunkWalk::Take(const Head& head, std::uint64_t dataEnd, bool sound) {
    // A copy of what was passed gives nothing. The chunk that it ends in is whole again.
    if (InCopy(head.at, head.DataEnd())) return;
    Remember(head);
    TakeIndex(head);
    if (IsStreamChunkCode(head.code) && (head.kind == Kind::Video || head.kind == Kind::Other)) {
        const bool video = head.kind == Kind::Video;
        m_lastTaken = head.Data();
        if (!video && sound) {
            m_otherSizes.push_back(head.size);
            if (m_otherSizes.size() > kSizesKept) m_otherSizes.pop_front();
        }
        if (const std::optional<Listed> listed = Locate(head, sound)) {
            Place(listed->entry->head, listed->shift);
        }
        if (video) {
            Give({head.Data(), static_cast<std::uint32_t>(std::min<std::uint64_t>(
                                   dataEnd - head.Data(), kMaxStreamChunkBytes))},
                 sound);
        }
    }
    // Chunks lost later are counted from the last one taken where the walk was sound, or that a
    // damaged stretch begins in, whose head stands where it did.
    if ((!m_broken || !sound) && HasStated(head.at)) {
        m_lastStated = Stated(head.at);
        m_slotsThen = m_slots;
    }
}

void AviChunkWalk::TakeIndex(const Head& head) {
    // Only after a stretch that could not be walked: an index chunk's stated place is no more
    // than the size of the list before it says.
    const std::string code = CodeText(head.code);
    if (!m_broken || (code != "idx1" && !code.starts_with("ix"))) return;
    const std::optional<std::uint64_t> stated = m_index.StatedPlaceOf(head.at);
    if (!stated) return;
    Place(*stated, static_cast<std::int64_t>(head.at) - static_cast<std::int64_t>(*stated));
}

std::optional<AviChunkWalk::Listed> AviChunkWalk::Locate(const Head& head, bool sound) {
    if (m_index.Empty() || !HasStated(head.at)) return std::nullopt;
    if (head.at == m_locatedAt && m_shift == m_locatedShift) return m_located;
    const auto located = [&](std::optional<Listed> listed) {
        m_locatedAt = head.at;
        m_locatedShift = m_shift;
        m_located = listed;
        return listed;
    };
    const std::uint64_t stated = Stated(head.at);
    const auto [first, last] = m_index.At(stated);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->code == head.code && (entry->size == head.size || !sound)) {
            m_failedSearches = 0;
            return located(Listed{entry, m_shift});
        }
    }
    // The bytes before the chunk have moved it: the entry of its code and size whose place,
    // moved alike, the entries after it agree on is its own. Before a sound chunk, only whole
    // chunks can have been lost, or a byte that a chunk's padding hid.
    if (!m_index.Covers(stated, kAviMostMovedBytes) ||
        (sound && m_failedSearches >= kMostFailedSearches)) {
        return located(std::nullopt);
    }
    for (const auto entry : m_index.Like(head.code, head.size, stated, m_lastStated, kCandidates)) {
        const std::int64_t shift =
            static_cast<std::int64_t>(head.at) - static_cast<std::int64_t>(entry->head);
        const std::uint64_t moved = static_cast<std::uint64_t>(std::abs(shift - m_shift));
        if (shift != m_shift && moved <= kAviMostMovedBytes && Agrees(entry, shift) &&
            (m_broken || moved < kHeadBytes || LostWhole(entry, shift))) {
            m_failedSearches = 0;
            return located(Listed{entry, shift});
        }
    }
    if (sound) ++m_failedSearches;
    return located(std::nullopt);
}

bool AviChunkWalk::LostWhole(AviIndex::Entries::const_iterator entry, std::int64_t shift) {
    // The walk found no gap, so what the bytes lost held were whole chunks, which the entries
    // between list, give or take the heads of lists and padding.
    const std::int64_t lost = m_shift - shift;
    if (lost <= 0) return false;
    std::uint64_t listed = 0;
    std::uint64_t count = 0;
    for (auto between = m_index.After(m_lastStated);
         between != m_index.All().end() && between->head < entry->head;
         between = m_index.After(between->head)) {
        listed += kHeadBytes + between->size + between->size % 2;
        ++count;
    }
    const auto bytes = static_cast<std::uint64_t>(lost);
    return count > 0 && listed <= bytes && bytes - listed <= kListHeadBytes * (count + 1);
}

bool AviChunkWalk::Agrees(AviIndex::Entries::const_iterator entry, std::int64_t shift) {
    int agreeing = 0;
    bool video = false;
    auto next = m_index.After(entry->head);
    for (; next != m_index.All().end() && agreeing < kEntriesThatAgree;
         next = m_index.After(next->head)) {
        const std::int64_t at = static_cast<std::int64_t>(next->head) + shift;
        if (at < 0 || static_cast<std::uint64_t>(at) + kHeadBytes > m_file.Size()) return false;
        const std::string head(m_file.Peek(static_cast<std::uint64_t>(at), kHeadBytes));
        const auto [first, last] = m_index.At(next->head);
        const auto listed = std::find_if(first, last, [&](const AviIndexEntry& listed) {
            return LittleEndian32(head, 0) == listed.code && LittleEndian32(head, 4) == listed.size;
        });
        if (listed == last) return false;
        video = video || m_index.IsVideo(*listed);
        ++agreeing;
    }
    // Near the indexes' end, one video chunk, whose size tells more than a sound chunk's, will do,
    // or the index chunk after the entry, found as far from where it was stated.
    if (agreeing >= kLeastEntriesThatAgree) return true;
    if (next != m_index.All().end()) return false;
    const auto& chunks = m_index.Chunks();
    return video || std::any_of(chunks.begin(), chunks.end(), [&](const AviIndexChunk& chunk) {
               return chunk.stated > entry->head &&
                      static_cast<std::int64_t>(chunk.found) ==
                          static_cast<std::int64_t>(chunk.stated) + shift;
           });
}

void AviChunkWalk::Place(std::uint64_t head, std::int64_t shift) {
    // Where the indexes do not list the chunks in their order, they tell nothing here.
    const std::size_t before = m_index.VideoBefore(m_lastStated + 1);
    const std::size_t listed = m_index.VideoBefore(head);
    if (listed < before) return;
    // Chunks lost without a trace, or whose heads were destroyed, are counted where the bytes
    // before moved the later ones, or where the walk could not go on: those that the indexes list
    // after the last chunk taken where the walk was sound, less the slots given since.
    if ((shift != m_shift || m_broken) && head > m_lastStated) {
        const std::size_t given = m_slots - m_slotsThen;
        if (listed - before > given) GiveLost(listed - before - given);
    }
    m_shift = shift;
    m_broken = false;
}

std::optional<AviChunkWalk::Copy> AviChunkWalk::CopyEndingAt(const Head& broken, std::uint64_t at) {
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

void AviChunkWalk::Remember(const Head& head) {
    m_heads.push_back(head);
    if (m_heads.size() > kHeadsKept) m_heads.pop_front();
}

void AviChunkWalk::Give(const VideoChunk& chunk, bool sound) {
    m_found.push_back(chunk);
    ++m_slots;
    if (!sound || chunk.size < kStartBytes) return;
    m_starts.emplace_back(m_file.Peek(chunk.data, kStartBytes));
    m_sizes.push_back(chunk.size);
    if (m_starts.size() > kStartsKept) m_starts.pop_front();
    if (m_sizes.size() > kSizesKept) m_sizes.pop_front();
}

void AviChunkWalk::GiveLost(std::size_t count) {
    m_found.insert(m_found.end(), count, VideoChunk{});
    m_slots += count;
}

bool AviChunkWalk::WasVideoChunk(const Head& head, std::uint64_t next) {
    // Less than a head, or just a list's head destroyed, stands for no chunk: no picture is as
    // small as what is left. Nor does a head destroyed after a part's movi list, where only
    // indexes stand.
    const std::uint64_t length = next - head.at;
    const bool afterMovi = m_afterIndex || (m_moviEnd > 0 && head.at >= m_moviEnd);
    if (head.kind == Kind::Other || afterMovi || length < kHeadBytes || length == kListHeadBytes ||
        HoldsPartIndex(head) || AllZero(head.at, next) || !LikelyVideo(head.code)) {
        return false;
    }
    // Where every chunk of the stream has one size, the stretch that one of them left is as long.
    const bool oneSize = m_sizes.size() >= 2 &&
                         std::all_of(m_sizes.begin(), m_sizes.end(),
                                     [this](std::uint32_t s) { return s == m_sizes.front(); });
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
    if (start.size() >= kLeastCommonStart && (m_file.Peek(head.Data(), start.size()) == start ||
                                              m_file.Peek(head.at, start.size()) == start)) {
        return true;
    }
    // Chunks of other streams make lengths tell nothing.
    if (m_sizes.size() < 2 || length < kLeastLengthTold || m_stream.streamTypes.size() > 1) {
        return false;
    }
    const auto [least, most] = std::minmax_element(m_sizes.begin(), m_sizes.end());
    return length >= *least / 2 + kHeadBytes && length <= 2 * std::uint64_t{*most} + kHeadBytes;
}

std::string AviChunkWalk::CommonStart(std::uint64_t next) {
    std::vector<std::string> starts(m_starts.begin(), m_starts.end());
    // At the beginning, the next chunks after the stretch tell.
    std::uint64_t at = next;
    for (int looked = 0;
         starts.size() < 2 && looked < kChunksLookedAhead && at + kHeadBytes <= m_file.Size();
         ++looked) {
        const Head head = HeadAt(at);
        const std::optional<std::uint64_t> after = Whole(head) ? NextAfter(head) : std::nullopt;
        if (!after || head.kind == Kind::List) break;
        if (head.kind == Kind::Video && head.size >= kStartBytes) {
            starts.emplace_back(m_file.Peek(head.Data(), kStartBytes));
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

bool AviChunkWalk::BytesAdded(std::uint64_t begin, std::uint64_t end, std::uint64_t length) {
    if (end - begin > AviFile::kWindowBytes) return false;
    const std::string bytes(m_file.Peek(begin, static_cast<std::size_t>(end - begin)));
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

bool AviChunkWalk::InCopy(std::uint64_t begin, std::uint64_t end) const {
    return begin >= m_copy.begin && end <= m_copy.end && begin < m_copy.end;
}

bool AviChunkWalk::HasStated(std::uint64_t actual) const {
    return static_cast<std::int64_t>(actual) >= m_shift;
}

std::uint64_t AviChunkWalk::Actual(std::uint64_t stated) const {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(stated) + m_shift);
}

std::uint64_t AviChunkWalk::Stated(std::uint64_t actual) const {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(actual) - m_shift);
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
            if (m_afterIndex && IsDigit(bytes[i]) && RunOfChunksAt(head.at)) return head.at;
        }
        block += bytes.size();
    }
    return std::nullopt;
}

bool AviChunkWalk::RunOfChunksAt(std::uint64_t at) {
    // The entries of a closing index stand every 16 bytes, each beginning with a stream's code;
    // a chunk of so few bytes stands only where its size says.
    const std::uint32_t size = m_file.Number(at + 4);
    if (IsStreamChunkCode(m_file.Number(at + kIdx1EntryBytes)) &&
        kHeadBytes + size + size % 2 != kIdx1EntryBytes) {
        return false;
    }
    for (int i = 0; i < kChunksInARun; ++i) {
        const Head head = HeadAt(at, false);
        if (!IsStreamChunkCode(head.code) || head.kind == Kind::Damaged || !Whole(head)) {
            return false;
        }
        at = head.End();
    }
    return true;
}

bool AviChunkWalk::HoldsPartIndex(const Head& head) {
    const auto& listed = m_stream.partIndexes;
    if (std::any_of(listed.begin(), listed.end(), [&](const AviVideoStream::PartIndex& index) {
            return index.head == head.at;
        })) {
        return true;
    }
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
