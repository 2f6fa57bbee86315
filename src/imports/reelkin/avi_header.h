#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

/// The frames a second that a file's header states for its first video stream. Nothing for what
/// is not a regular file in the AVI format, has no video stream or states no rate.
std::optional<double> ReadAviFrameRate(const std::filesystem::path& path);

/// How many chunks of stream `stream` the file's closing index lists, empty ones included; 0 when
/// it has no such index.
std::int64_t CountIndexedChunks(const std::filesystem::path& path, int stream);

/// How many empty chunks of stream `stream` follow from `offset` on, before its next chunk with
/// data or the end of the movi list.
std::int64_t CountEmptyChunks(const std::filesystem::path& path, std::uint64_t offset, int stream);
