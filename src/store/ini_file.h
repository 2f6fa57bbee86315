#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/profile.h"

/// An INI text to read values from: a pointer file, the settings, or a text stored in a column.
class CIniFile {
public:
    explicit CIniFile(std::string_view bytes) : m_profile(Profile::Parse(bytes)) {}

    /// A file that cannot be read, or is far too large to be one of ours, has no keys.
    static CIniFile Read(const std::filesystem::path& path);

    bool HasKey(std::string_view section, std::string_view key) const;

    /// 0 for a missing key or a value that is no number.
    int GetInt(std::string_view section, std::string_view key) const;

    /// `fallback` for a missing key or an empty value.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view fallback = {}) const;

private:
    Profile m_profile;
};
