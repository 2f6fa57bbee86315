/*
 * Reads files whole and replaces them in one step. `WriteWholeFile` fills a draft, syncs it,
 * renames it over the target and then syncs the folder. The sync must precede the rename, or a
 * power failure could leave the new name with incomplete content.
 */
#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>

#include "base/text.h"

namespace fs = std::filesystem;

namespace {

bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        // `write` may take only a part: 40 of 100 bytes leave 60 for the next round.
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return fsync(file) == 0;
}

void SyncFolder(const fs::path& folder) {
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    fsync(handle);
    close(handle);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    // Links are resolved so that the rename replaces the file behind a link, not the link.
    const fs::path target = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error) return false;

    // A rename would also replace a device or a write-protected file.
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || access(target.c_str(), W_OK) != 0)) return false;

    // The draft lies in the target's folder because a rename cannot cross file systems.
    const fs::path draft = target.parent_path() / Format(".%08x.tmp", std::random_device()());
    const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) return false;
    // The draft takes the target's place, so it needs the old permissions.
    if (exists) fchmod(file, old.st_mode & 0777);
    const bool written = WriteAll(file, bytes);
    // `close` stands first so that it runs in every case.
    if (close(file) != 0 || !written || std::rename(draft.c_str(), target.c_str()) != 0) {
        unlink(draft.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}
