// read-hostile VIDEO.avi: writes hostile variants of an intact AVI file into a temporary folder and
// reads the file and each variant as the application does. A line for each file:
//   NAME,BYTES,FRAMES,SLOTS,READ,TIME[,NOTE]
// BYTES is its size; FRAMES the frames that CReelkin gives; SLOTS the chunks that walking it
// without decoding gives; READ the bytes that walk reads from the system per byte of file; TIME the
// wall time of a whole read through CReelkin against the intact file's, the best of three runs
// each. Each read stops at 4 x the intact file's frames + 1000, and the intact file's at 4 x its
// own video chunks + 1000, so that a reader that never ends cannot hold the program; NOTE tells
// where a read stopped there, threw, or could not open the file. Every variant is made with a
// fixed seed, so a run gives the same files as the one before.

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "imports/reelkin/avi_chunks.h"
#include "imports/reelkin/avi_file.h"
#include "imports/reelkin/avi_header.h"
#include "imports/reelkin/reelkin.h"
#include "programs/program.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeadBytes = 8;
constexpr std::size_t kListHeadBytes = 12;
constexpr std::size_t kIndexEntryBytes = 16;
/// Every variant is built in memory from a copy of the whole file.
constexpr std::size_t kMostBytes = std::size_t{1} << 30;
constexpr int kRuns = 3;

std::uint32_t Number(const std::string& bytes, std::size_t at) {
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(bytes[at + i]);
    return number;
}

void PutNumber(std::string& bytes, std::size_t at, std::uint32_t number) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(number >> (8 * i) & 0xff);
}

/// Adds `delta` to the size that the head at `head` states.
void Grow(std::string& bytes, std::size_t head, std::int64_t delta) {
    PutNumber(bytes, head + 4, static_cast<std::uint32_t>(Number(bytes, head + 4) + delta));
}

std::string Head(std::string_view code, std::uint32_t size) {
    std::string head(code);
    head.resize(kHeadBytes);
    PutNumber(head, 4, size);
    return head;
}

bool Is(const std::string& bytes, std::size_t at, std::string_view code) {
    return bytes.compare(at, code.size(), code) == 0;
}

struct Chunk {
    std::size_t at = 0;
    std::uint32_t size = 0;

    std::size_t Data() const { return at + kHeadBytes; }
    std::size_t End() const { return Data() + size + size % 2; }
};

[[noreturn]] void NotIntact(const std::string& why) {
    throw std::runtime_error("不是完整的 AVI 文件: " + why);
}

/// The chunks in [begin, end), which must follow one another up to fewer than a head's bytes
/// before `end`; the last one's padding may be missing.
std::vector<Chunk> ChunksIn(const std::string& bytes, std::size_t begin, std::size_t end) {
    std::vector<Chunk> chunks;
    for (std::size_t at = begin; end - at >= kHeadBytes;) {
        const Chunk chunk{at, Number(bytes, at + 4)};
        if (chunk.Data() + chunk.size > end) NotIntact("块超出所在的列表");
        chunks.push_back(chunk);
        at = std::min(chunk.End(), end);
    }
    return chunks;
}

bool IsList(const std::string& bytes, const Chunk& chunk, std::string_view type) {
    return chunk.size >= 4 && Is(bytes, chunk.at, "LIST") && Is(bytes, chunk.Data(), type);
}

/// What the variants change of the file's first RIFF part, as it stands in the intact file.
struct Layout {
    std::size_t riffEnd = 0;
    std::size_t headers = 0;
    /// Where lists can be put into the headers: after the main header.
    std::size_t afterMainHeader = 0;
    std::size_t movi = 0;
    /// The heads of the movi list's chunks, and where the last one ends.
    std::vector<std::size_t> chunks;
    std::size_t chunksEnd = 0;
    std::optional<Chunk> index;
    /// The codes of each stream's chunks ("00dc", "01wb"), and of the first video stream's.
    std::vector<std::string> streamCodes;
    std::string videoCode;
    std::size_t videoChunks = 0;
    std::uint32_t largestChunk = 0;
};

void ReadHeaders(const std::string& bytes, const Chunk& list, Layout& layout) {
    layout.headers = list.at;
    layout.afterMainHeader = list.Data() + 4;
    for (const Chunk& chunk : ChunksIn(bytes, list.Data() + 4, list.Data() + list.size)) {
        if (Is(bytes, chunk.at, "avih")) layout.afterMainHeader = chunk.End();
        if (!IsList(bytes, chunk, "strl")) continue;
        std::string type = "??";
        for (const Chunk& part : ChunksIn(bytes, chunk.Data() + 4, chunk.Data() + chunk.size)) {
            if (!Is(bytes, part.at, "strh") || part.size < 4) continue;
            if (Is(bytes, part.Data(), "vids")) type = "dc";
            if (Is(bytes, part.Data(), "auds")) type = "wb";
            if (Is(bytes, part.Data(), "txts")) type = "tx";
        }
        const std::size_t number = layout.streamCodes.size();
        std::string code = {static_cast<char>('0' + number / 10 % 10),
                            static_cast<char>('0' + number % 10)};
        layout.streamCodes.push_back(code + type);
        if (type == "dc" && layout.videoCode.empty()) layout.videoCode = code + type;
    }
}

void CountVideoChunks(const std::string& bytes, const Chunk& chunk, Layout& layout) {
    if (IsList(bytes, chunk, "rec ")) {
        for (const Chunk& inner : ChunksIn(bytes, chunk.Data() + 4, chunk.Data() + chunk.size)) {
            CountVideoChunks(bytes, inner, layout);
        }
    } else if (Is(bytes, chunk.at, layout.videoCode.substr(0, 2)) &&
               (Is(bytes, chunk.at + 2, "dc") || Is(bytes, chunk.at + 2, "db"))) {
        ++layout.videoChunks;
    }
}

Layout ReadLayout(const std::string& bytes) {
    if (bytes.size() < kListHeadBytes || !Is(bytes, 0, "RIFF") || !Is(bytes, 8, "AVI ")) {
        NotIntact("开头不是 RIFF AVI");
    }
    Layout layout;
    layout.riffEnd = std::min<std::size_t>(kHeadBytes + Number(bytes, 4), bytes.size());
    std::optional<Chunk> movi;
    for (const Chunk& chunk : ChunksIn(bytes, kListHeadBytes, layout.riffEnd)) {
        if (IsList(bytes, chunk, "hdrl") && layout.streamCodes.empty()) {
            ReadHeaders(bytes, chunk, layout);
        } else if (IsList(bytes, chunk, "movi") && !movi) {
            movi = chunk;
        } else if (Is(bytes, chunk.at, "idx1") && movi && !layout.index) {
            layout.index = chunk;
        }
    }
    if (layout.videoCode.empty()) NotIntact("头部中没有视频流");
    if (!movi) NotIntact("没有 movi 列表");
    layout.movi = movi->at;
    layout.chunksEnd = movi->Data() + 4;
    for (const Chunk& chunk : ChunksIn(bytes, movi->Data() + 4, movi->Data() + movi->size)) {
        layout.chunks.push_back(chunk.at);
        layout.chunksEnd = std::min(chunk.End(), movi->Data() + movi->size);
        layout.largestChunk = std::max(layout.largestChunk, chunk.size);
        CountVideoChunks(bytes, chunk, layout);
    }
    if (layout.chunks.size() < 2) NotIntact("movi 列表中的块少于两个");
    return layout;
}

class Random {
public:
    explicit Random(std::uint64_t seed) : m_engine(seed) {}
    /// 0 to `count` - 1; the same for a seed wherever the program is built.
    std::uint64_t Below(std::uint64_t count) { return m_engine() % count; }
    char Byte() { return static_cast<char>(Below(256)); }

private:
    std::mt19937_64 m_engine;
};

std::string Inserted(const std::string& bytes, std::size_t at, std::string_view inserted) {
    std::string result = bytes.substr(0, at);
    result += inserted;
    result.append(bytes, at);
    return result;
}

using Variant = std::optional<std::string> (*)(const std::string&, const Layout&, Random&);

/// Empty chunks of the video stream, back to back, between two chunks in the middle: each head is
/// followed by another plausible one. The index is left as it was.
std::optional<std::string> FakeHeads(const std::string& bytes, const Layout& layout, Random&) {
    constexpr std::size_t kBytes = std::size_t{4} << 20;
    std::string heads;
    while (heads.size() < kBytes) heads += Head(layout.videoCode, 0);
    std::string grown = bytes;
    Grow(grown, 0, kBytes);
    Grow(grown, layout.movi, kBytes);
    return Inserted(grown, layout.chunks[layout.chunks.size() / 2], heads);
}

/// Two random bytes after every chunk of the movi list, whose size and the RIFF part's grow to
/// hold them; the index is left as it was.
std::optional<std::string> StrayBytes(const std::string& bytes, const Layout& layout,
                                      Random& random) {
    const std::size_t added = 2 * layout.chunks.size();
    std::string result = bytes.substr(0, layout.chunks.front());
    Grow(result, 0, static_cast<std::int64_t>(added));
    Grow(result, layout.movi, static_cast<std::int64_t>(added));
    for (std::size_t i = 0; i < layout.chunks.size(); ++i) {
        const std::size_t end =
            i + 1 < layout.chunks.size() ? layout.chunks[i + 1] : layout.chunksEnd;
        result.append(bytes, layout.chunks[i], end - layout.chunks[i]);
        result += random.Byte();
        result += random.Byte();
    }
    result.append(bytes, layout.chunksEnd);
    return result;
}

/// The index's entries replaced by random ones: codes of the file's streams, places within the
/// movi list, sizes no larger than its largest chunk.
std::optional<std::string> RandomIndex(const std::string& bytes, const Layout& layout,
                                       Random& random) {
    if (!layout.index) return std::nullopt;
    const Chunk& index = *layout.index;
    // Places are stated from the "movi" code, or from the file's start where the first entry says
    // so.
    const bool fromStart =
        index.size >= kIndexEntryBytes && Number(bytes, index.Data() + 8) == layout.chunks.front();
    const std::size_t origin = fromStart ? 0 : layout.movi + kHeadBytes;
    const std::size_t first = layout.chunks.front();
    std::string result = bytes;
    for (std::size_t entry = 0; entry + kIndexEntryBytes <= index.size; entry += kIndexEntryBytes) {
        const std::size_t at = index.Data() + entry;
        const std::string& code = layout.streamCodes[random.Below(layout.streamCodes.size())];
        result.replace(at, 4, code);
        PutNumber(result, at + 4, random.Below(2) != 0 ? 0x10 : 0);
        const std::size_t place = first + 2 * random.Below((layout.chunksEnd - first) / 2);
        PutNumber(result, at + 8, static_cast<std::uint32_t>(place - origin));
        PutNumber(result, at + 12,
                  static_cast<std::uint32_t>(random.Below(layout.largestChunk + 1)));
    }
    return result;
}

/// The RIFF part without its index, then a few bytes, and the start of another part cut within
/// its size.
std::optional<std::string> CutPart(const std::string& bytes, const Layout& layout, Random& random) {
    std::string result = bytes;
    if (layout.index) {
        const std::size_t end = std::min(layout.index->End(), layout.riffEnd);
        Grow(result, 0, -static_cast<std::int64_t>(end - layout.index->at));
        result.erase(layout.index->at, end - layout.index->at);
    }
    for (int i = 0; i < 5; ++i) result += random.Byte();
    result += "RIFF";
    for (int i = 0; i < 3; ++i) result += random.Byte();
    return result;
}

/// Lists within lists after the main header, each holding only the next; the outermost states its
/// size, so that it can be passed whole.
std::optional<std::string> NestedLists(const std::string& bytes, const Layout& layout, Random&) {
    constexpr std::size_t kLists = 150'000;
    std::string lists;
    lists.reserve(kLists * kListHeadBytes);
    for (std::size_t i = 0; i < kLists; ++i) {
        lists += Head("LIST", static_cast<std::uint32_t>(4 + (kLists - 1 - i) * kListHeadBytes));
        lists += "odml";
    }
    std::string grown = bytes;
    Grow(grown, 0, static_cast<std::int64_t>(lists.size()));
    Grow(grown, layout.headers, static_cast<std::int64_t>(lists.size()));
    return Inserted(grown, layout.afterMainHeader, lists);
}

/// Empty JUNK chunks before the movi list.
std::optional<std::string> JunkChunks(const std::string& bytes, const Layout& layout, Random&) {
    constexpr std::size_t kChunks = std::size_t{1} << 20;
    std::string junk;
    junk.reserve(kChunks * kHeadBytes);
    for (std::size_t i = 0; i < kChunks; ++i) junk += Head("JUNK", 0);
    std::string grown = bytes;
    Grow(grown, 0, static_cast<std::int64_t>(junk.size()));
    return Inserted(grown, layout.movi, junk);
}

/// Damages at random places among the chunks, 1 B to 64 KiB each, small ones the most: bytes lost,
/// zeros added, or the bytes just before written again. No size or index is mended.
std::optional<std::string> Damages(const std::string& bytes, const Layout& layout, Random& random) {
    constexpr std::size_t kDamages = 1000;
    const std::size_t begin = layout.chunks.front();
    const std::size_t end = layout.chunksEnd;
    std::vector<std::size_t> places(kDamages);
    for (std::size_t& place : places) place = begin + random.Below(end - begin);
    std::sort(places.begin(), places.end());
    std::string result = bytes.substr(0, begin);
    std::size_t at = begin;  // the next byte of the intact file to copy
    for (std::size_t place : places) {
        place = std::max(place, at);
        result.append(bytes, at, place - at);
        at = place;
        const std::size_t length = 1 + random.Below(std::uint64_t{1} << random.Below(17));
        switch (random.Below(3)) {
            case 0: at = std::min(end, at + length); break;
            case 1: result.append(length, '\0'); break;
            default: {
                const std::size_t repeated = std::min(length, result.size() - begin);
                const std::string copy = result.substr(result.size() - repeated);
                result += copy;
            }
        }
    }
    result.append(bytes, at);
    return result;
}

struct Case {
    const char* name;
    Variant make;
};

constexpr Case kCases[] = {
    {"fake-heads", FakeHeads}, {"stray-bytes", StrayBytes},   {"random-index", RandomIndex},
    {"cut-part", CutPart},     {"nested-lists", NestedLists}, {"junk-chunks", JunkChunks},
    {"damages", Damages},
};

struct Measure {
    std::uintmax_t bytes = 0;
    bool stream = false;
    std::int64_t slots = 0;
    bool slotsCapped = false;
    double readPerByte = 0;
    bool opened = false;
    std::int64_t frames = 0;
    bool framesCapped = false;
    bool framesVary = false;
    double seconds = 0;
    /// What the walk or a read threw, which ended it.
    std::string walkError;
    std::string readError;
};

void Walk(const fs::path& path, std::int64_t cap, Measure& measure) {
    AviFile file;
    if (!file.Open(path)) throw std::runtime_error("无法打开 " + path.string());
    try {
        const auto stream = ReadAviVideoStream(file);
        measure.stream = stream.has_value();
        if (stream) {
            AviChunkWalk walk(file, *stream);
            while (!(measure.slotsCapped = measure.slots == cap) && walk.Next()) ++measure.slots;
        }
    } catch (const std::exception& error) {
        measure.walkError = error.what();
    }
    measure.readPerByte = static_cast<double>(file.BytesRead()) / static_cast<double>(file.Size());
}

void ReadFrames(const fs::path& path, std::int64_t cap, Measure& measure) {
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        bool opened = false;
        std::int64_t frames = 0;
        bool capped = false;
        try {
            CReelkin reader(path);
            opened = reader.StratCapture();
            while (opened && !(capped = frames == cap) && reader.GrabFrame()) ++frames;
        } catch (const std::exception& error) {
            measure.readError = error.what();
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (run == 0) {
            measure.opened = opened;
            measure.frames = frames;
            measure.framesCapped = capped;
            measure.seconds = spent.count();
        }
        measure.framesVary |= opened != measure.opened || frames != measure.frames;
        measure.seconds = std::min(measure.seconds, spent.count());
    }
}

Measure Take(const fs::path& path, std::int64_t cap) {
    Measure measure;
    measure.bytes = fs::file_size(path);
    Walk(path, cap, measure);
    ReadFrames(path, cap, measure);
    return measure;
}

void Print(const char* name, const Measure& measure, double intactSeconds, std::int64_t cap) {
    std::string notes;
    const auto note = [&notes](const std::string& text) {
        (notes += notes.empty() ? "," : "; ") += text;
    };
    if (!measure.stream && measure.walkError.empty()) note("找不到视频流, 未能遍历");
    if (measure.slotsCapped) note("遍历在 " + std::to_string(cap) + " 个位置的上限处停下");
    if (!measure.walkError.empty()) note("遍历抛出异常: " + measure.walkError);
    if (!measure.opened && measure.readError.empty()) note("CReelkin 无法打开");
    if (!measure.readError.empty()) note("读取抛出异常: " + measure.readError);
    if (measure.framesCapped) note("读取在 " + std::to_string(cap) + " 帧的上限处停下");
    if (measure.framesVary) note("各次读出的帧数不同");
    std::printf("%s,%ju,%" PRId64 ",%" PRId64 ",%.3f,%.2f%s\n", name, measure.bytes, measure.frames,
                measure.slots, measure.readPerByte, measure.seconds / intactSeconds, notes.c_str());
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) throw std::runtime_error("无法写出结果");
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (!in || error) throw std::runtime_error("无法读取 " + path.string());
    if (size > kMostBytes) throw std::runtime_error("文件过大, 最多 1 GiB: " + path.string());
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) throw std::runtime_error("无法读取 " + path.string());
    return bytes;
}

void WriteWhole(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("无法写入 " + path.string());
}

/// A folder of its own under the system's temporary one, removed with what it holds when the
/// program ends, also through an error.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "read-hostile-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("无法创建临时文件夹");
        m_path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

int Run(const Arguments& arguments) {
    if (arguments.size() != 1) {
        throw std::runtime_error(
            "用法: read-hostile 视频.avi\n"
            "每个文件输出一行: 名称,字节数,帧数,位置数,每字节读取的字节数,相对完整文件的读取时间");
    }
    const fs::path intact = arguments[0];
    const std::string bytes = ReadWhole(intact);
    const Layout layout = ReadLayout(bytes);

    const std::int64_t intactCap = 4 * static_cast<std::int64_t>(layout.videoChunks) + 1000;
    const Measure original = Take(intact, intactCap);
    Print("intact", original, original.seconds, intactCap);
    if (!original.opened || original.seconds <= 0) {
        std::fprintf(stderr, "CReelkin 无法读取完整的文件 %s\n", intact.c_str());
        return 1;
    }
    const std::int64_t cap = 4 * original.frames + 1000;
    const TemporaryFolder folder;
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        Random random(0x5eed0000 + i);
        const std::optional<std::string> variant = kCases[i].make(bytes, layout, random);
        if (!variant) {
            std::fprintf(stderr, "跳过 %s: 文件没有 idx1 索引\n", kCases[i].name);
            continue;
        }
        const fs::path path = folder.Path() / (std::string(kCases[i].name) + ".avi");
        WriteWhole(path, *variant);
        Print(kCases[i].name, Take(path, cap), original.seconds, cap);
        fs::remove(path);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return RunProgram(argc, argv, Run);
}
