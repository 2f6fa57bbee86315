#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The bytes of a regular file; nothing when it cannot be read to its end.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Makes `bytes` the content of a file, all or nothing: true only when every byte is on the disk,
/// and after a failure an existing file of that name is as it was.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);
