/*
 * Reads INI values through `Profile` and turns absent ones into defaults, so that callers need no
 * error handling.
 */
#include "store/ini_file.h"

#include "base/files.h"

namespace {

constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

}  // namespace

CIniFile CIniFile::Read(const std::filesystem::path& path) {
    std::error_code error;
    // On failure `file_size` returns the largest `uintmax_t`, which also exceeds the limit, so a
    // missing file ends here too. A file of exactly 1048576 bytes is still read.
    if (std::filesystem::file_size(path, error) > kMaxFileBytes) return CIniFile("");
    return CIniFile(ReadWholeFile(path).value_or(""));
}

bool CIniFile::HasKey(std::string_view section, std::string_view key) const {
    return m_profile.GetString(section, key).has_value();
}

int CIniFile::GetInt(std::string_view section, std::string_view key) const {
    return m_profile.GetInt(section, key, 0);
}

std::string CIniFile::GetString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const std::string value = m_profile.GetString(section, key).value_or("");
    return value.empty() ? std::string(fallback) : value;
}
