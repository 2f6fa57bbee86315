#include "imports/reelkin/avi_header.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "imports/reelkin/avi_layout.h"

namespace {

using avi::kHeadBytes;
using avi::kIndexChunkIdAt;
using avi::kIndexEntriesAt;
using avi::kIndexHeaderBytes;
using avi::kIndexLongsAt;
using avi::kIndexOfIndexes;
using avi::kIndexTypeAt;
using avi::kListHeadBytes;
using avi::Padded;

// The main header: the frame period first, the size at the end.
constexpr std::size_t kFramePeriodAt = 0;
constexpr std::size_t kMainWidthAt = 32;
constexpr std::size_t kMainHeightAt = 36;

// A stream's header and, for video, the bitmap header that its format begins with.
constexpr std::size_t kHandlerAt = 4;
constexpr std::size_t kScaleAt = 20;
constexpr std::size_t kRateAt = 24;
constexpr std::size_t kBitmapWidthAt = 4;
constexpr std::size_t kBitmapHeightAt = 8;
constexpr std::size_t kPlanesAt = 12;
constexpr std::size_t kBitCountAt = 14;
constexpr std::size_t kCompressionAt = 16;
constexpr std::size_t kBitmapHeaderBytes = 40;
// What a bitmap header that is not damaged may state of a side.
constexpr std::int32_t kMaxSide = 1 << 16;
constexpr double kMicrosecondsPerSecond = 1e6;

// No header needs more; a larger one is damaged.
constexpr std::uint32_t kMaxHeaderBytes = AviFile::kWindowBytes;
// Where the movi list is sought when the chunks before it cannot be walked.
constexpr std::uint64_t kMoviSearchBytes = 1 << 26;
// No file nests lists of headers deeper; deeper lists are damage, and are passed over.
constexpr std::size_t kMostListDepth = 8;
// The places of the chunks passed after the headers: the first and so many of the last are kept.
constexpr std::size_t kPassedKept = 64;
// A search for a header's chunk reads so many bytes at a time.
constexpr std::size_t kSearchBlock = 1 << 16;

std::uint32_t StreamCode(int number, std::string_view type) {
    const char code[4] = {static_cast<char>('0' + number / 10 % 10),
                          static_cast<char>('0' + number % 10), type[0], type[1]};
    return FourCc(std::string_view(code, 4));
}

struct Chunk {
    std::uint64_t head;
    std::uint32_t code;
    std::uint32_t size;
    std::uint64_t Data() const { return head + kHeadBytes; }
    std::uint64_t End() const { return head + kHeadBytes + Padded(size); }
};

Chunk ChunkAt(AviFile& file, std::uint64_t head) {
    const std::string_view bytes = file.Peek(head, kHeadBytes);
    return {head, LittleEndian32(bytes, 0), LittleEndian32(bytes, 4)};
}

class HeaderReader {
public:
    explicit HeaderReader(AviFile& file) : m_file(file) {}

    std::optional<AviVideoStream> Read() {
        // The file's own head, or the headers' list after it where that head is damaged, tells
        // that it is an AVI file.
        const std::string riff(m_file.Peek(0, kListHeadBytes + kListHeadBytes));
        const bool avi = riff.size() >= kListHeadBytes && riff.substr(0, 4) == "RIFF" &&
                         riff.substr(8, 4) == "AVI ";
        const bool headers = riff.size() == 2 * kListHeadBytes && riff.substr(12, 4) == "LIST" &&
                             riff.substr(20, 4) == "hdrl";
        if (!avi && !headers) return std::nullopt;
        // The part's size is not needed, and a damaged one is passed over.
        std::optional<std::uint64_t> movi;
        for (std::uint64_t at = kListHeadBytes; at + kListHeadBytes <= m_file.Size();) {
            const Chunk chunk = ChunkAt(m_file, at);
            if (m_video.number >= 0) Pass(at);
            if (chunk.Data() + chunk.size > m_file.Size() && chunk.code != FourCc("LIST")) break;
            if (chunk.code == FourCc("LIST")) {
                const std::uint32_t type = m_file.Number(at + kHeadBytes);
                if (type == FourCc("movi")) {
                    m_passed.clear();
                    movi = at;
                    break;
                }
                if (type == FourCc("hdrl")) {
                    ReadList(chunk.Data() + 4, chunk.Data() + chunk.size);
                }
            } else if (!IsPrintableCode(chunk.code)) {
                break;
            }
            at = chunk.End();
        }
        // Chunks before the movi list cannot be walked, or its head is destroyed: it is looked
        // for, and the walk of the chunks decides whether the one found is the first.
        if (!movi) movi = SearchMovi();
        if (m_video.number < 0) {
            // The headers cannot be walked as they stand: their chunks are looked for.
            m_streamTypes.clear();
            m_awaitingHeader = false;
            m_passed.clear();
            ReadList(kListHeadBytes,
                     std::min<std::uint64_t>(movi.value_or(m_file.Size()), kMaxHeaderBytes));
        }
        if (!movi && m_passed.empty()) return std::nullopt;
        return Finish(movi);
    }

private:
    void Pass(std::uint64_t at) {
        if (m_passed.size() > kPassedKept) m_passed.erase(m_passed.begin() + 1);
        m_passed.push_back(at);
    }

    std::optional<std::uint64_t> SearchMovi() {
        for (std::uint64_t at = kListHeadBytes; at < std::min(kMoviSearchBytes, m_file.Size());
             at += AviFile::kWindowBytes - kListHeadBytes) {
            const std::string_view bytes = m_file.Peek(at, AviFile::kWindowBytes);
            for (std::size_t found = bytes.find("movi"); found != std::string_view::npos;
                 found = bytes.find("movi", found + 1)) {
                if (found >= kHeadBytes && bytes.substr(found - kHeadBytes, 4) == "LIST") {
                    return at + found - kHeadBytes;
                }
            }
            if (bytes.size() < AviFile::kWindowBytes) break;
        }
        return std::nullopt;
    }

    static bool IsHeaderCode(std::uint32_t code) {
        static constexpr std::uint32_t kCodes[] = {
            FourCc("LIST"), FourCc("JUNK"), FourCc("avih"), FourCc("strh"), FourCc("strf"),
            FourCc("strd"), FourCc("strn"), FourCc("indx"), FourCc("vprp"), FourCc("dmlh")};
        return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
    }

    /// Whether a chunk is a list, also where its code is damaged but its type is that of a list
    /// of headers.
    bool IsList(const Chunk& chunk) {
        if (chunk.code == FourCc("LIST")) return true;
        const std::uint32_t type = m_file.Number(chunk.Data());
        return type == FourCc("hdrl") || type == FourCc("strl") || type == FourCc("odml");
    }

    /// Where the next chunk of a kind that the headers hold begins in [from, until), whose data
    /// end by `end`; `until` where none does.
    std::uint64_t NextHeaderChunk(std::uint64_t from, std::uint64_t end,
                                  std::uint64_t until = UINT64_MAX) {
        until = std::min(until, end);
        for (std::uint64_t block = from; block < until && block + kHeadBytes <= end;) {
            const std::string_view bytes = m_file.Peek(
                block, static_cast<std::size_t>(std::min<std::uint64_t>(
                           end - block,
                           std::min<std::uint64_t>(until - block, kSearchBlock) + kHeadBytes - 1)));
            for (std::size_t i = 0; i + kHeadBytes <= bytes.size() && block + i < until; ++i) {
                if (IsHeaderCode(LittleEndian32(bytes, i)) &&
                    LittleEndian32(bytes, i + 4) <= end - (block + i) - kHeadBytes) {
                    return block + i;
                }
            }
            if (bytes.size() < kHeadBytes) break;
            block += bytes.size() - kHeadBytes + 1;
        }
        return until;
    }

    /// Reads the chunks of a list in [begin, end), entering the lists within. A list that
    /// overruns the one that holds it ends with it; after a chunk that cannot be walked, the next
    /// that can is looked for.
    void ReadList(std::uint64_t begin, std::uint64_t end) {
        // Where each list entered goes on, and where it ends; the innermost last.
        struct Level {
            std::uint64_t at;
            std::uint64_t end;
        };
        std::vector<Level> levels{{begin, std::min(end, m_file.Size())}};
        while (!levels.empty()) {
            const std::uint64_t at = levels.back().at;
            end = levels.back().end;
            if (at + kHeadBytes > end) {
                levels.pop_back();
                continue;
            }
            const Chunk chunk = ChunkAt(m_file, at);
            if (IsList(chunk) && at + kListHeadBytes <= end) {
                const std::uint32_t type = m_file.Number(chunk.Data());
                if (type == FourCc("movi")) return;
                if (type == FourCc("strl")) {
                    m_streamTypes.push_back(0);
                    m_awaitingHeader = true;
                    m_formatRead = false;
                    m_streamRate = 0;
                    m_streamHandler = 0;
                }
                // No list is smaller than its type: such a size is damaged.
                const std::uint64_t listEnd =
                    chunk.size < 4 ? end : std::min(chunk.Data() + chunk.size, end);
                levels.back().at = listEnd < end ? chunk.End() : end;
                if (levels.size() < kMostListDepth) levels.push_back({chunk.Data() + 4, listEnd});
            } else if (!IsPrintableCode(chunk.code)) {
                const std::uint64_t next = NextHeaderChunk(at + 1, end);
                // A destroyed head before a bitmap header was the video format's.
                if (next > chunk.Data() && TakesFormat() &&
                    IsBitmapHeader(m_file.Peek(chunk.Data(), kBitmapHeaderBytes))) {
                    ReadChunk(
                        {at, FourCc("strf"), static_cast<std::uint32_t>(next - chunk.Data())});
                }
                levels.back().at = next;
            } else if (chunk.Data() + chunk.size > end) {
                // Its size is damaged: what the list holds of it is read all the same.
                ReadChunk({at, chunk.code, static_cast<std::uint32_t>(end - chunk.Data())});
                levels.back().at = NextHeaderChunk(at + 1, end);
            } else {
                // A chunk whose code is damaged, holding the video's format, is read as that.
                const bool format = !IsHeaderCode(chunk.code) && TakesFormat() &&
                                    IsBitmapHeader(m_file.Peek(chunk.Data(), kBitmapHeaderBytes));
                ReadChunk(format ? Chunk{at, FourCc("strf"), chunk.size} : chunk);
                // Where no chunk follows but one begins within it, its size is damaged.
                std::uint64_t next = chunk.End();
                if (next + kHeadBytes <= end && !IsPrintableCode(ChunkAt(m_file, next).code)) {
                    next = NextHeaderChunk(chunk.Data(), end, next);
                }
                levels.back().at = next;
            }
        }
    }

    void ReadChunk(const Chunk& chunk) {
        if (chunk.size > kMaxHeaderBytes) return;
        const std::string bytes(m_file.Peek(chunk.Data(), chunk.size));
        const std::string_view data = bytes;
        if (chunk.code == FourCc("avih")) {
            m_framePeriodUs = LittleEndian32(data, kFramePeriodAt);
            m_mainWidth = static_cast<std::int32_t>(LittleEndian32(data, kMainWidthAt));
            m_mainHeight = static_cast<std::int32_t>(LittleEndian32(data, kMainHeightAt));
            return;
        }
        if (chunk.code == FourCc("strh")) {
            // A stream begins with its list, or with its header where that list's head is lost.
            if (!m_awaitingHeader || m_streamTypes.empty()) m_streamTypes.push_back(0);
            m_awaitingHeader = false;
            m_formatRead = false;
            m_streamTypes.back() = LittleEndian32(data, 0);
            const double scale = LittleEndian32(data, kScaleAt);
            const double rate = LittleEndian32(data, kRateAt);
            m_streamRate = scale > 0 && rate > 0 ? rate / scale : 0;
            m_streamHandler = LittleEndian32(data, kHandlerAt);
            if (m_video.number < 0 && m_streamTypes.back() == FourCc("vids")) TakeAsVideo();
            return;
        }
        if (chunk.code == FourCc("strf") && data.size() >= kBitmapHeaderBytes && TakesFormat() &&
            (m_video.number >= 0 || IsBitmapHeader(data))) {
            // A stream whose type is lost is the video where its format is a bitmap header.
            if (m_video.number < 0) {
                m_streamTypes.back() = FourCc("vids");
                TakeAsVideo();
            }
            m_formatRead = true;
            m_video.width = static_cast<std::int32_t>(LittleEndian32(data, kBitmapWidthAt));
            const auto height = static_cast<std::int32_t>(LittleEndian32(data, kBitmapHeightAt));
            m_video.bottomUp = height > 0;
            m_video.height = height == INT32_MIN ? 0 : std::abs(height);
            m_video.bitCount = LittleEndian16(data, kBitCountAt);
            m_video.compression = LittleEndian32(data, kCompressionAt);
            m_video.extradata = bytes.substr(kBitmapHeaderBytes);
        } else if (chunk.code == FourCc("indx")) {
            ReadSuperIndex(data);
        }
    }

    void TakeAsVideo() {
        m_video.number = static_cast<int>(m_streamTypes.size()) - 1;
        m_video.frameRate = m_streamRate;
        m_video.handler = m_streamHandler;
    }

    /// Whether the next format read is the first video stream's: that stream's own, or that of a
    /// stream whose type is lost while no video stream has been found.
    bool TakesFormat() const {
        if (m_streamTypes.empty() || m_formatRead) return false;
        const int stream = static_cast<int>(m_streamTypes.size()) - 1;
        if (m_video.number >= 0) return m_video.number == stream;
        const std::uint32_t type = m_streamTypes.back();
        return type != FourCc("auds") && type != FourCc("txts") && type != FourCc("mids");
    }

    static bool IsBitmapHeader(std::string_view data) {
        if (data.size() < kBitmapHeaderBytes) return false;
        const std::uint32_t size = LittleEndian32(data, 0);
        const auto width = static_cast<std::int32_t>(LittleEndian32(data, kBitmapWidthAt));
        const auto height = static_cast<std::int32_t>(LittleEndian32(data, kBitmapHeightAt));
        return size >= kBitmapHeaderBytes && size <= kMaxHeaderBytes && width > 0 &&
               width <= kMaxSide && height != 0 && std::abs(height) <= kMaxSide &&
               LittleEndian16(data, kPlanesAt) == 1;
    }

    void ReadSuperIndex(std::string_view data) {
        constexpr std::size_t kEntryBytes = avi::kSuperIndexEntryBytes;
        if (LittleEndian16(data, kIndexLongsAt) != kEntryBytes / 4 ||
            static_cast<std::uint8_t>(data.size() > kIndexTypeAt ? data[kIndexTypeAt] : 1) !=
                kIndexOfIndexes) {
            return;
        }
        const std::size_t entries = std::min<std::size_t>(
            LittleEndian32(data, kIndexEntriesAt),
            (data.size() - std::min(data.size(), kIndexHeaderBytes)) / kEntryBytes);
        const std::uint32_t chunkCode = LittleEndian32(data, kIndexChunkIdAt);
        for (std::size_t i = 0; i < entries; ++i) {
            const std::size_t entry = kIndexHeaderBytes + i * kEntryBytes;
            m_video.partIndexes.push_back(
                {LittleEndian64(data, entry), chunkCode,
                 LittleEndian32(data, entry + avi::kSuperIndexDurationAt)});
        }
    }

    std::optional<AviVideoStream> Finish(std::optional<std::uint64_t> moviList) {
        if (m_video.number < 0) return std::nullopt;
        m_video.streamTypes = m_streamTypes;
        if (moviList) {
            m_video.moviCode = *moviList + kHeadBytes;
            m_video.firstChunk = *moviList + kListHeadBytes;
        }
        m_video.passed = m_passed;
        // A rate that no video has is damaged where the frame period gives one.
        const auto usable = [](double rate) {
            return std::lround(rate) >= 1 && std::lround(rate) <= kMaxAviFrameRate;
        };
        if (!usable(m_video.frameRate) && m_framePeriodUs > 0 &&
            usable(kMicrosecondsPerSecond / m_framePeriodUs)) {
            m_video.frameRate = kMicrosecondsPerSecond / m_framePeriodUs;
        }
        if (m_video.width <= 0 || m_video.height <= 0) {
            m_video.width = std::max(m_mainWidth, 0);
            m_video.height = std::max(m_mainHeight, 0);
        }
        return m_video;
    }

    AviFile& m_file;
    AviVideoStream m_video;
    std::vector<std::uint32_t> m_streamTypes;
    std::vector<std::uint64_t> m_passed;
    /// Whether a stream's list has begun and its header is still to come.
    bool m_awaitingHeader = false;
    /// Whether the format of the last stream begun has been read, and the rate that its header
    /// states.
    bool m_formatRead = false;
    double m_streamRate = 0;
    std::uint32_t m_streamHandler = 0;
    std::uint32_t m_framePeriodUs = 0;
    std::int32_t m_mainWidth = 0;
    std::int32_t m_mainHeight = 0;
};

}  // namespace

std::uint32_t AviVideoStream::CompressedCode() const {
    return StreamCode(number, "dc");
}

std::uint32_t AviVideoStream::BitmapCode() const {
    return StreamCode(number, "db");
}

std::optional<AviVideoStream> ReadAviVideoStream(AviFile& file) {
    return HeaderReader(file).Read();
}
