#include "imports/reelkin/avi_header.h"

#include <cstdint>
#include <fstream>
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
