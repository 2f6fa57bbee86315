#pragma once

#include <filesystem>

struct LockKeys {
    bool caps = false;
    bool num = false;
};

/// Both are off where the window system does not tell.
LockKeys ReadLockKeys();

/// Hands a file to the program that the desktop has for it. A missing file is passed over.
void OpenDocument(const std::filesystem::path& path);
