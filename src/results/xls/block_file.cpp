/*
 * Gathers numbered blocks in one byte string, in whatever order they come, and writes them out in
 * one call.
 */
#include "results/xls/block_file.h"

#include <algorithm>

#include "base/files.h"

void CBlockFile::Reserve(std::size_t blocks) {
    m_bytes.reserve(blocks * kBlockSize);
}

void CBlockFile::WriteBlock(std::size_t index, std::string_view bytes) {
    const std::size_t start = index * kBlockSize;
    // Only ever grows: writing block 3 first makes 2048 bytes.
    m_bytes.resize(std::max(m_bytes.size(), start + kBlockSize));
    char* const block = m_bytes.data() + start;
    std::fill(std::ranges::copy(bytes, block).out, block + kBlockSize, '\0');
}

bool CBlockFile::WriteToFile(const std::filesystem::path& path) const {
    return WriteWholeFile(path, m_bytes);
}
