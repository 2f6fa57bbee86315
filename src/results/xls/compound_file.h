#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "results/xls/allocation_table.h"
#include "results/xls/block_file.h"
#include "results/xls/compound_directory.h"

/// Builds a compound document (Compound File Binary format, version 3), which starts empty.
/// Entries are named by the paths of `CompoundDirectory`.
class CCompoundFile {
public:
    CCompoundFile();
    CCompoundFile(const CCompoundFile&) = delete;
    CCompoundFile& operator=(const CCompoundFile&) = delete;

    CompoundResult MakeStream(std::u16string_view path);
    CompoundResult MakeDirectory(std::u16string_view path);
    CompoundResult ChangeDirectory(std::u16string_view path);
    /// Replaces the content of a stream. Sectors that it no longer needs are used again later.
    CompoundResult WriteStream(std::u16string_view path, std::string_view bytes);

    /// True only when the whole document is on the disk; else an existing file is as it was.
    bool WriteToFile(const std::filesystem::path& path);

private:
    CompoundResult AddEntry(std::u16string_view path, EntryType type);
    void WriteSector(SectorNumber sector, std::string_view bytes);
    void WriteChain(SectorNumber& start, std::string_view bytes);
    void WriteMiniChain(SectorNumber& start, std::string_view bytes);
    void WriteMiniFat();
    void WriteAllocationTables();
    void WriteDifat();
    void WriteDirectory();
    void WriteHeader();

    CBlockFile m_blocks;
    CompoundDirectory m_directory;
    AllocationTable m_fat;
    AllocationTable m_miniFat;
    std::vector<SectorNumber> m_fatSectors;
    std::vector<SectorNumber> m_difatSectors;
    SectorNumber m_directoryStart = kEndOfChain;
    SectorNumber m_miniFatStart = kEndOfChain;
    /// The content of the root entry: the mini sectors of all small streams.
    std::string m_miniStream;
};
