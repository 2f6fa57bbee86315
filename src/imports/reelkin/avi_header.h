#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

/// The frames a second that a file's header states for its first video stream. Nothing for what
/// is not a regular file in the AVI format, has no video stream or states no rate.
std::optional<double> ReadAviFrameRate(const std::filesystem::path& path);

/// The closing index of an AVI file.
struct AviIndex {
    /// Where its code stands in the file.
    std::uint64_t offset = 0;
    /// False when any of its entries cannot be right: a code without a stream's number, a chunk
    /// beyond the file, or chunks of one stream out of order.
    bool sound = false;
    /// How many chunks it lists for each stream number, empty ones included.
    std::map<int, std::int64_t> chunks;
};

/// Nothing when the file has no closing index.
std::optional<AviIndex> ReadAviIndex(const std::filesystem::path& path);

/// How many empty chunks of stream `stream` follow from `offset` on, before its next chunk with
/// data or the end of the movi list.
std::int64_t CountEmptyChunks(const std::filesystem::path& path, std::uint64_t offset, int stream);
