#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

/// A file made of 512-byte blocks. They gather in memory and reach the disk together, so that a
/// failure never leaves half a file.
class CBlockFile {
public:
    static constexpr std::size_t kBlockSize = 512;

    /// Makes room for a file of that many blocks in one step.
    void Reserve(std::size_t blocks);
    /// At most one block of bytes; fewer are padded with zeros.
    void WriteBlock(std::size_t index, std::string_view bytes);
    bool WriteToFile(const std::filesystem::path& path) const;

private:
    std::string m_bytes;
};
