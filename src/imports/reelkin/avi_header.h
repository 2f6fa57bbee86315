#pragma once

#include <filesystem>
#include <optional>

/// The frames a second that a file's header states for its first video stream. Nothing for what
/// is not a regular file in the AVI format, has no video stream or states no rate.
std::optional<double> ReadAviFrameRate(const std::filesystem::path& path);
