/*
 * Keeps the user's name and folder as globals and finds, checks and makes folders. File system
 * errors come back as false or an empty path, not as exceptions.
 */
#include "base/paths.h"

#include <algorithm>
#include <utility>

std::string g_strUserName;
std::filesystem::path g_strUserDir;

namespace {
std::filesystem::path s_chosenFolder;
}

std::filesystem::path ApplicationFolder() {
    if (!s_chosenFolder.empty()) return s_chosenFolder;
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

void SetApplicationFolder(std::filesystem::path folder) {
    s_chosenFolder = std::move(folder);
}

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool CreateDirectoryPath(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // `create_directories` also returns false for a folder that was already there, so its result
    // cannot be used.
    return IsDirectory(path);
}

std::string ToFileName(std::string_view text) {
    const auto forbidden = [](unsigned char c) {
        return c < ' ' || std::string_view(R"(<>:"/\|?*)").find(static_cast<char>(c)) !=
                              std::string_view::npos;
    };
    std::string name(text);
    // "a/b" becomes "a_b"; the bytes of characters beyond ASCII are left alone.
    std::ranges::replace_if(name, forbidden, '_');
    return name;
}
