#include "imports/reelkin/avi_header.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

namespace {

// A chunk is a four-character code, its size and its data; a list's data begin with its type.
constexpr std::size_t kCodeBytes = 4;
constexpr std::size_t kChunkHeadBytes = 8;
constexpr std::size_t kListHeadBytes = 12;

constexpr std::size_t kStreamScaleOffset = 20;
constexpr std::size_t kStreamRateOffset = 24;
constexpr double kMicrosecondsPerSecond = 1e6;

// Each stream's header may reserve some dozens of kilobytes for its index.
constexpr std::size_t kMaxHeaderBytes = 1 << 20;

// An entry of the closing index: the chunk's code, flags, offset and size.
constexpr std::size_t kIndexEntryBytes = 16;
constexpr std::size_t kIndexOffsetAt = 8;
constexpr std::size_t kIndexSizeAt = 12;
constexpr std::size_t kStreamDigits = 2;

std::string ReadBeginning(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    std::string bytes(kMaxHeaderBytes, '\0');
    std::ifstream file(path, std::ios::binary);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

/// A little-endian number; 0 beyond the end.
std::uint32_t NumberAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t number = 0;
    if (offset + sizeof number > bytes.size()) return 0;
    for (std::size_t i = sizeof number; i-- > 0;) {
        number = number << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    }
    return number;
}

std::uint32_t NumberAt(std::ifstream& file, std::uint64_t offset) {
    char bytes[sizeof(std::uint32_t)] = {};
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(bytes, sizeof bytes);
    return file ? NumberAt(std::string_view(bytes, sizeof bytes), 0) : 0;
}

/// The two digits of a stream's number that begin the codes of its chunks.
std::string StreamDigits(int stream) {
    return std::to_string(stream + 100).substr(1, kStreamDigits);
}

/// Counts the entries of an index of `size` bytes at `offset` while they can be right.
AviIndex ReadEntries(std::ifstream& file, std::uint64_t offset, std::uint64_t size,
                     std::uint64_t fileSize) {
    AviIndex index;
    index.offset = offset - kChunkHeadBytes;
    if (offset + size > fileSize || size % kIndexEntryBytes != 0) return index;
    file.seekg(static_cast<std::streamoff>(offset));
    std::map<int, std::uint64_t> lastOffsets;
    char entry[kIndexEntryBytes];
    for (std::uint64_t read = 0; read < size; read += kIndexEntryBytes) {
        if (!file.read(entry, sizeof entry)) return index;
        const std::string_view bytes(entry, sizeof entry);
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        if (!isDigit(entry[0]) || !isDigit(entry[1])) return index;
        const int stream = (entry[0] - '0') * 10 + (entry[1] - '0');
        const std::uint64_t chunk = NumberAt(bytes, kIndexOffsetAt);
        if (chunk + NumberAt(bytes, kIndexSizeAt) > fileSize) return index;
        if (const auto last = lastOffsets.find(stream);
            last != lastOffsets.end() && last->second >= chunk) {
            return index;
        }
        lastOffsets[stream] = chunk;
        ++index.chunks[stream];
    }
    index.sound = true;
    return index;
}

bool IsAvi(std::string_view bytes) {
    return bytes.size() >= kListHeadBytes && bytes.starts_with("RIFF") &&
           bytes.substr(kChunkHeadBytes, kCodeBytes) == "AVI ";
}

std::optional<double> StreamRate(std::string_view streamHeader, std::uint32_t framePeriodUs) {
    const double scale = NumberAt(streamHeader, kStreamScaleOffset);
    const double rate = NumberAt(streamHeader, kStreamRateOffset);
    if (scale > 0 && rate > 0) return rate / scale;
    if (framePeriodUs > 0) return kMicrosecondsPerSecond / framePeriodUs;
    return std::nullopt;
}

}  // namespace

std::optional<double> ReadAviFrameRate(const std::filesystem::path& path) {
    const std::string beginning = ReadBeginning(path);
    const std::string_view bytes = beginning;
    if (!IsAvi(bytes)) return std::nullopt;

    std::uint32_t framePeriodUs = 0;
    for (std::size_t at = kListHeadBytes; at + kChunkHeadBytes <= bytes.size();) {
        const std::string_view code = bytes.substr(at, kCodeBytes);
        const std::size_t size = NumberAt(bytes, at + kCodeBytes);
        const std::string_view data = bytes.substr(at + kChunkHeadBytes, size);
        if (code == "avih") framePeriodUs = NumberAt(data, 0);
        if (code == "strh" && data.starts_with("vids")) return StreamRate(data, framePeriodUs);
        // Lists are entered; other chunks are skipped, with their padding to an even size.
        at += code == "LIST" ? kListHeadBytes : kChunkHeadBytes + size + size % 2;
    }
    return std::nullopt;
}

std::optional<AviIndex> ReadAviIndex(const std::filesystem::path& path) {
    std::error_code error;
    const std::uint64_t fileSize = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    std::string head(kListHeadBytes, '\0');
    if (error || !file.read(head.data(), static_cast<std::streamsize>(head.size())) ||
        !IsAvi(head)) {
        return std::nullopt;
    }

    // The index follows the movi list at the top level of the first RIFF chunk.
    const std::uint64_t end = kChunkHeadBytes + std::uint64_t{NumberAt(head, kCodeBytes)};
    std::string code(kCodeBytes, '\0');
    for (std::uint64_t at = kListHeadBytes; at + kChunkHeadBytes <= end;) {
        const std::uint64_t size = NumberAt(file, at + kCodeBytes);
        file.seekg(static_cast<std::streamoff>(at));
        if (!file.read(code.data(), kCodeBytes)) return std::nullopt;
        if (code == "idx1") return ReadEntries(file, at + kChunkHeadBytes, size, fileSize);
        at += kChunkHeadBytes + size + size % 2;
    }
    return std::nullopt;
}

std::int64_t CountEmptyChunks(const std::filesystem::path& path, std::uint64_t offset, int stream) {
    std::ifstream file(path, std::ios::binary);
    const std::string digits = StreamDigits(stream);
    std::string head(kChunkHeadBytes, '\0');
    std::int64_t count = 0;
    for (;;) {
        file.seekg(static_cast<std::streamoff>(offset));
        if (!file.read(head.data(), static_cast<std::streamsize>(head.size()))) return count;
        const std::string_view code = std::string_view(head).substr(0, kCodeBytes);
        const std::uint64_t size = NumberAt(head, kCodeBytes);
        if (code == "LIST") {
            offset += kListHeadBytes;
            continue;
        }
        if (code == "idx1" || code == "RIFF") return count;
        if (code.starts_with(digits) && code[kStreamDigits] == 'd') {
            if (size > 0) return count;
            ++count;
        }
        offset += kChunkHeadBytes + size + size % 2;
    }
}
