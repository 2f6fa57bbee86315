/*
 * Hands out sectors and links them into chains, with one entry per sector that holds the next
 * sector or a mark. Releasing sectors moves the search start back, so they are found again before
 * the table grows. Growth adds a sector's worth of entries and calls the owner back.
 */
#include "results/xls/allocation_table.h"

#include <algorithm>

#include "results/xls/little_endian.h"

std::string SectorNumberBytes(std::span<const SectorNumber> numbers, std::size_t slots) {
    std::string bytes;
    for (const SectorNumber number : numbers) Put32(bytes, number);
    for (std::size_t slot = numbers.size(); slot < slots; ++slot) Put32(bytes, kFreeSector);
    return bytes;
}

SectorNumber AllocationTable::Allocate(SectorNumber mark) {
    for (;; ++m_searchStart) {
        if (m_searchStart == m_entries.size()) {
            m_entries.resize(m_entries.size() + kEntriesPerSector, kFreeSector);
            // The callback may take an entry of this very table, so the entry is tested only
            // afterwards.
            m_onGrowth();
        }
        if (m_entries[m_searchStart] == kFreeSector) break;
    }
    m_entries[m_searchStart] = mark;
    return static_cast<SectorNumber>(m_searchStart);
}

std::vector<SectorNumber> AllocationTable::ResizeChain(SectorNumber& start, std::size_t count) {
    std::vector<SectorNumber> chain;
    for (SectorNumber sector = start; sector != kEndOfChain; sector = m_entries[sector]) {
        chain.push_back(sector);
    }
    for (; chain.size() > count; chain.pop_back()) {
        m_entries[chain.back()] = kFreeSector;
        m_searchStart = std::min<std::size_t>(m_searchStart, chain.back());
    }
    while (chain.size() < count) chain.push_back(Allocate());

    // Links are set only now, because Allocate can resize m_entries and leave a pointer into it
    // dangling. With a count of 0, `start` itself becomes the end mark.
    SectorNumber* link = &start;
    for (const SectorNumber sector : chain) {
        *link = sector;
        link = &m_entries[sector];
    }
    *link = kEndOfChain;
    return chain;
}

std::size_t AllocationTable::UsedLength() const {
    std::size_t length = m_entries.size();
    while (length > 0 && m_entries[length - 1] == kFreeSector) --length;
    return length;
}
