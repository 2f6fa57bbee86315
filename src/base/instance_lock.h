#pragma once

#include <filesystem>

/// Keeps a second copy of the program from running. The lock is free again once this object or
/// its process is gone, even after a crash.
class InstanceLock {
public:
    /// The file is made, or taken, with access for its owner alone, so that nobody else can hold
    /// the lock. A file that is not ours, or not a plain file, is left alone and locks nothing.
    explicit InstanceLock(const std::filesystem::path& file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    /// False also where no lock can be made at all: that must not keep the program from starting.
    bool IsHeldElsewhere() const { return m_heldElsewhere; }

private:
    int m_file;
    bool m_heldElsewhere;
};
