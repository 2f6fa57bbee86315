#include "base/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

bool IsOursAlone(int file) {
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
        return false;
    }
    // Whoever opened a wider file before keeps that handle, but nobody else can open it again.
    return (status.st_mode & ALLPERMS) == kOwnerOnly || fchmod(file, kOwnerOnly) == 0;
}

/// -1 when there is no file that we may lock.
int OpenLockFile(const std::filesystem::path& path) {
    // Not through a link, and without waiting on a pipe that someone put in its place.
    constexpr int kFlags = O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    const int file = open(path.c_str(), kFlags, kOwnerOnly);
    if (file < 0 || IsOursAlone(file)) return file;
    close(file);
    return -1;
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& file)
    : m_file(OpenLockFile(file)),
      m_heldElsewhere(m_file >= 0 && flock(m_file, LOCK_EX | LOCK_NB) != 0 &&
                      errno == EWOULDBLOCK) {}

InstanceLock::~InstanceLock() {
    if (m_file >= 0) close(m_file);
}
