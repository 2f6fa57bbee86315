#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

using SectorNumber = std::int32_t;

inline constexpr SectorNumber kFreeSector = -1;
inline constexpr SectorNumber kEndOfChain = -2;
inline constexpr SectorNumber kFatSector = -3;
inline constexpr SectorNumber kDifatSector = -4;

/// Sector numbers as they stand in the file, filled up to `slots` with free ones.
std::string SectorNumberBytes(std::span<const SectorNumber> numbers, std::size_t slots = 0);

/// The FAT or the mini FAT of a compound document: for each sector, the next one of its chain.
class AllocationTable {
public:
    static constexpr std::size_t kEntriesPerSector = 128;

    /// `onGrowth` finds a place for the table's new sector, after its free entries were added.
    explicit AllocationTable(std::function<void()> onGrowth) : m_onGrowth(std::move(onGrowth)) {}

    /// Takes the first free sector and gives its entry the mark.
    SectorNumber Allocate(SectorNumber mark = kEndOfChain);

    /// Releases or adds sectors at the end of the chain that begins at `start`, until it has
    /// `count`. Returns them in order.
    std::vector<SectorNumber> ResizeChain(SectorNumber& start, std::size_t count);

    /// The highest sector in use + 1.
    std::size_t UsedLength() const;
    std::span<const SectorNumber> GetEntries() const { return m_entries; }

private:
    std::function<void()> m_onGrowth;
    std::vector<SectorNumber> m_entries;
    std::size_t m_searchStart = 0;  ///< No entry before it is free.
};
