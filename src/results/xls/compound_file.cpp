#include "results/xls/compound_file.h"

#include <algorithm>
#include <span>

#include "results/xls/little_endian.h"

namespace {

constexpr std::string_view kSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr int kSectorShift = 9;
constexpr int kMiniSectorShift = 6;
constexpr std::size_t kSectorSize = 1 << kSectorShift;
constexpr std::size_t kMiniSectorSize = 1 << kMiniSectorShift;
constexpr std::size_t kMiniStreamCutoff = 4096;
constexpr std::size_t kEntriesPerSector = AllocationTable::kEntriesPerSector;

// The header lists the first FAT sectors. Each DIFAT sector lists more, then its successor.
constexpr std::size_t kHeaderSlots = 109;
constexpr std::size_t kDifatSlots = kEntriesPerSector - 1;

static_assert(kSectorSize == CBlockFile::kBlockSize);

std::string SlotBytes(std::span<const SectorNumber> all, std::size_t first, std::size_t slots) {
    return SectorNumberBytes(all.subspan(first, std::min(slots, all.size() - first)), slots);
}

SectorNumber LinkTo(std::span<const SectorNumber> sectors, std::size_t index) {
    return index < sectors.size() ? sectors[index] : kEndOfChain;
}

}  // namespace

CCompoundFile::CCompoundFile()
    : m_fat([this] { m_fatSectors.push_back(m_fat.Allocate(kFatSector)); }),
      m_miniFat([this] { WriteMiniFat(); }) {
    WriteDirectory();
}

CompoundResult CCompoundFile::MakeStream(std::u16string_view path) {
    return AddEntry(path, EntryType::Stream);
}

CompoundResult CCompoundFile::MakeDirectory(std::u16string_view path) {
    return AddEntry(path, EntryType::Storage);
}

CompoundResult CCompoundFile::ChangeDirectory(std::u16string_view path) {
    return m_directory.ChangeDirectory(path);
}

CompoundResult CCompoundFile::WriteStream(std::u16string_view path, std::string_view bytes) {
    DirectoryEntry* entry = m_directory.FindStream(path);
    if (!entry) return CompoundResult::NoSuchStream;

    // With room for the tables as well, a large file is never moved in memory.
    m_blocks.Reserve(m_fat.GetEntries().size() + 2 * UnitsFor(bytes.size(), kSectorSize));
    const auto writerFor = [](std::size_t size) {
        return size < kMiniStreamCutoff ? &CCompoundFile::WriteMiniChain
                                        : &CCompoundFile::WriteChain;
    };
    const auto oldWriter = writerFor(entry->size);
    const auto writer = writerFor(bytes.size());
    if (writer != oldWriter) (this->*oldWriter)(entry->start, {});
    (this->*writer)(entry->start, bytes);
    entry->size = bytes.size();
    return CompoundResult::Done;
}

bool CCompoundFile::WriteToFile(const std::filesystem::path& path) {
    WriteDirectory();
    WriteAllocationTables();
    WriteHeader();
    return m_blocks.WriteToFile(path);
}

CompoundResult CCompoundFile::AddEntry(std::u16string_view path, EntryType type) {
    const CompoundResult result = m_directory.AddEntry(path, type);
    WriteDirectory();
    return result;
}

void CCompoundFile::WriteSector(SectorNumber sector, std::string_view bytes) {
    m_blocks.WriteBlock(sector + 1, bytes);
}

void CCompoundFile::WriteChain(SectorNumber& start, std::string_view bytes) {
    const auto chain = m_fat.ResizeChain(start, UnitsFor(bytes.size(), kSectorSize));
    for (std::size_t i = 0; i < chain.size(); ++i) {
        WriteSector(chain[i], bytes.substr(i * kSectorSize, kSectorSize));
    }
}

void CCompoundFile::WriteMiniChain(SectorNumber& start, std::string_view bytes) {
    DirectoryEntry& root = m_directory.Root();
    // The mini stream's first sector lies before the mini FAT.
    if (root.start == kEndOfChain) root.start = m_fat.Allocate();

    const auto chain = m_miniFat.ResizeChain(start, UnitsFor(bytes.size(), kMiniSectorSize));
    m_miniStream.resize(m_miniFat.UsedLength() * kMiniSectorSize);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        bytes.copy(&m_miniStream[chain[i] * kMiniSectorSize], kMiniSectorSize, i * kMiniSectorSize);
    }
    root.size = m_miniStream.size();
    WriteChain(root.start, m_miniStream);
}

void CCompoundFile::WriteMiniFat() {
    WriteChain(m_miniFatStart, SectorNumberBytes(m_miniFat.GetEntries()));
}

void CCompoundFile::WriteAllocationTables() {
    // These two may still take sectors, so the FAT comes last.
    WriteMiniFat();
    WriteDifat();
    for (std::size_t i = 0; i < m_fatSectors.size(); ++i) {
        WriteSector(m_fatSectors[i],
                    SlotBytes(m_fat.GetEntries(), i * kEntriesPerSector, kEntriesPerSector));
    }
}

void CCompoundFile::WriteDifat() {
    while (kHeaderSlots + m_difatSectors.size() * kDifatSlots < m_fatSectors.size()) {
        m_difatSectors.push_back(m_fat.Allocate(kDifatSector));
    }
    for (std::size_t i = 0; i < m_difatSectors.size(); ++i) {
        std::string bytes = SlotBytes(m_fatSectors, kHeaderSlots + i * kDifatSlots, kDifatSlots);
        Put32(bytes, LinkTo(m_difatSectors, i + 1));
        WriteSector(m_difatSectors[i], bytes);
    }
}

void CCompoundFile::WriteDirectory() {
    WriteChain(m_directoryStart, m_directory.ToBytes());
}

void CCompoundFile::WriteHeader() {
    std::string header(kSignature);
    PutZeros(header, 16);   // class id
    Put16(header, 0x003B);  // minor version
    Put16(header, 3);       // major version
    Put16(header, 0xFFFE);  // byte order
    Put16(header, kSectorShift);
    Put32(header, kMiniSectorShift);
    PutZeros(header, 8);  // reserved, number of directory sectors
    Put32(header, m_fatSectors.size());
    Put32(header, m_directoryStart);
    Put32(header, 0);  // transaction signature
    Put32(header, kMiniStreamCutoff);
    Put32(header, m_miniFatStart);
    Put32(header, m_miniFat.GetEntries().size() / kEntriesPerSector);
    Put32(header, LinkTo(m_difatSectors, 0));
    Put32(header, m_difatSectors.size());
    header += SlotBytes(m_fatSectors, 0, kHeaderSlots);
    m_blocks.WriteBlock(0, header);
}
