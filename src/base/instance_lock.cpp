#include "base/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

int OpenLockFile(const std::filesystem::path& path) {
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    // In a shared folder, another user's file can be opened only without O_CREAT.
    const int file = open(path.c_str(), kFlags);
    return file >= 0 ? file : open(path.c_str(), kFlags | O_CREAT, 0644);
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& file)
    : m_file(OpenLockFile(file)),
      m_heldElsewhere(m_file >= 0 && flock(m_file, LOCK_EX | LOCK_NB) != 0 &&
                      errno == EWOULDBLOCK) {}

InstanceLock::~InstanceLock() {
    if (m_file >= 0) close(m_file);
}
