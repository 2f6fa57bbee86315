#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "results/xls/allocation_table.h"

enum class EntryType : std::uint8_t { Storage = 1, Stream = 2, Root = 5 };

enum class CompoundResult {
    Done = 1,
    NoName = -1,
    NoSuchStorage = -2,
    NoSuchStream = -4,
    NameTooLong = -5,
    NameTaken = -6,
};

struct DirectoryEntry {
    std::u16string name;
    EntryType type = EntryType::Stream;
    DirectoryEntry* parent = nullptr;
    SectorNumber start = kEndOfChain;
    std::size_t size = 0;
};

/// The storages and streams of a compound document, by name. The names in a path are separated by
/// backslashes; a leading one starts at the root, any other path at the current storage.
class CompoundDirectory {
public:
    CompoundDirectory();

    DirectoryEntry& Root() { return *m_entries.front(); }

    /// Makes the storages along the path that are missing.
    CompoundResult AddEntry(std::u16string_view path, EntryType type);
    CompoundResult ChangeDirectory(std::u16string_view path);
    /// Null when the path names no stream.
    DirectoryEntry* FindStream(std::u16string_view path);

    /// 128 bytes for each entry.
    std::string ToBytes() const;

private:
    enum class Missing { Fails, IsMade };

    /// Moves `storage` along the path.
    CompoundResult Walk(std::u16string_view path, Missing missing, DirectoryEntry*& storage);
    CompoundResult AddChild(DirectoryEntry& storage, std::u16string_view name, EntryType type);
    DirectoryEntry* FindChild(const DirectoryEntry& storage, std::u16string_view name) const;

    /// The root, then the others by the length of their names and by their characters.
    std::vector<std::unique_ptr<DirectoryEntry>> m_entries;
    DirectoryEntry* m_current;
};
