/*
 * Checks with real files that a lock file admits one run at a time, and that files which are links
 * or belong to another owner are neither obeyed nor altered. A second InstanceLock on a path plays
 * a second run, while OtherHolder takes a plain flock that must not count. Modes and owners are
 * read back from the disk to show what the lock changed.
 */
#include "base/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "base/files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Uses lstat, so a symbolic link gives its own status and not that of its target. The word struct
// is needed because a function is named stat too.
struct stat StatusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status;
}

mode_t ModeOf(const fs::path& path) {
    return StatusOf(path).st_mode & ALLPERMS;
}

/// A lock taken on the file the way that any other process could take it.
class OtherHolder {
public:
    // flock belongs to the opening of a file, not to the process, so this lock conflicts with
    // another opening of the file even inside the same test. LOCK_NB makes a conflict fail at once
    // instead of waiting.
    explicit OtherHolder(const fs::path& path) : m_file(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        EXPECT_EQ(flock(m_file, LOCK_EX | LOCK_NB), 0) << path;
    }
    ~OtherHolder() { close(m_file); }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;

private:
    int m_file;
};

TEST(InstanceLock, OneRunPerFolderAndAFileThatOnlyItsOwnerCanOpen) {
    // Mask 0277 takes the owner's write bit as well: a file created with 0600 would end up as
    // 0400. The mode must come out as 0600 under all three masks.
    for (const mode_t mask : {0000, 0022, 0277}) {
        SCOPED_TRACE(mask);
        const mode_t former = umask(mask);
        TempFolder first;
        TempFolder second;
        {
            const InstanceLock running(first / "lock");
            EXPECT_FALSE(running.IsHeldElsewhere());
            EXPECT_EQ(ModeOf(first / "lock"), 0600);
            EXPECT_TRUE(InstanceLock(first / "lock").IsHeldElsewhere());
            EXPECT_FALSE(InstanceLock(second / "lock").IsHeldElsewhere());
        }
        EXPECT_FALSE(InstanceLock(first / "lock").IsHeldElsewhere()) << "free once its run ends";
        // The mask belongs to the whole process and would otherwise reach the tests that follow.
        umask(former);
    }
}

TEST(InstanceLock, AFileOfOursThatOthersCouldOpenIsTightenedAndUsed) {
    TempFolder folder;
    const fs::path file = folder / "lock";
    ASSERT_TRUE(WriteWholeFile(file, ""));
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    const InstanceLock running(file);
    EXPECT_EQ(ModeOf(file), 0600);
    EXPECT_TRUE(InstanceLock(file).IsHeldElsewhere());
}

TEST(InstanceLock, ALinkIsNotFollowed) {
    TempFolder folder;
    const fs::path target = folder / "target";
    ASSERT_TRUE(WriteWholeFile(target, ""));
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    fs::create_symlink(target, folder / "lock");
    fs::create_symlink(folder / "missing", folder / "dangling");

    // With the target locked, an InstanceLock that followed the link would report the lock as held
    // elsewhere.
    const OtherHolder other(target);
    EXPECT_FALSE(InstanceLock(folder / "lock").IsHeldElsewhere());
    EXPECT_FALSE(InstanceLock(folder / "dangling").IsHeldElsewhere());
    EXPECT_EQ(ModeOf(target), 0644);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST(InstanceLock, AnotherOwnersFileNeitherBlocksUsNorIsChanged) {
    TempFolder folder;
    const fs::path file = folder / "lock";
    ASSERT_TRUE(WriteWholeFile(file, ""));
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    constexpr uid_t kNobody = 65534;
    // The new owner has to differ from the user running the test, or the file would count as our
    // own.
    const uid_t owner = geteuid() == kNobody ? kNobody - 1 : kNobody;
    // Only a user with the right to give files away may; anyone else is refused just that.
    if (chown(file.c_str(), owner, owner) != 0) {
        EXPECT_EQ(errno, EPERM);
        GTEST_SKIP() << "only the superuser can give a file to another owner";
    }

    const OtherHolder other(file);
    EXPECT_FALSE(InstanceLock(file).IsHeldElsewhere());
    EXPECT_EQ(ModeOf(file), 0644);
    EXPECT_EQ(StatusOf(file).st_uid, owner);
}

}  // namespace
