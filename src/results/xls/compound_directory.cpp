/*
 * Keeps the tree of storages and streams in a compound document and turns it into directory bytes.
 * The entries lie in one flat list, the root first, and each points to its parent. Paths are
 * walked name by name from the current storage, or from the root if they begin with a separator.
 * The list is kept sorted as entries are added, and ToBytes relies on that order when it links the
 * children of each storage into a search tree.
 */
#include "results/xls/compound_directory.h"

#include <algorithm>
#include <span>
#include <utility>

#include "results/xls/little_endian.h"

namespace {

constexpr char16_t kSeparator = u'\\';
// With the closing zero this makes 32 UTF-16 units, the 64 bytes that PutEntry fills for a name.
constexpr std::size_t kMaxNameLength = 31;
constexpr std::int32_t kNoEntry = -1;
constexpr std::uint8_t kBlack = 1;

/// Directory indexes.
struct Links {
    std::int32_t left = kNoEntry;
    std::int32_t right = kNoEntry;
    std::int32_t child = kNoEntry;
};

/// The path up to and with its last separator, and the name after it.
std::pair<std::u16string_view, std::u16string_view> SplitPath(std::u16string_view path) {
    // Without a separator rfind gives npos, and adding 1 wraps it to 0: the whole path is then the
    // name and the storage path is empty.
    const std::size_t nameStart = path.rfind(kSeparator) + 1;
    return {path.substr(0, nameStart), path.substr(nameStart)};
}

/// The middle child is the top of the tree; the others hang from it in two chains.
void LinkChildren(std::span<const std::int32_t> children, Links& storage, std::span<Links> links) {
    if (children.empty()) return;
    const std::size_t middle = children.size() / 2;
    storage.child = children[middle];
    // Of five children, number 2 is the top; 1 hangs to its left and 0 to the left of 1, while 3
    // hangs to its right and 4 to the right of 3.
    for (std::size_t i = 1; i <= middle; ++i) links[children[i]].left = children[i - 1];
    for (std::size_t i = middle + 1; i < children.size(); ++i) {
        links[children[i - 1]].right = children[i];
    }
}

// An entry is 128 bytes long: 64 for the name, 16 up to the links' end, 36 zeros, 4 for the start
// and 8 for the size.
void PutEntry(std::string& out, const DirectoryEntry& entry, const Links& links) {
    PutUtf16(out, entry.name);
    PutZeros(out, 2 * (kMaxNameLength + 1 - entry.name.size()));
    // Counted in bytes with the closing zero, so "Root Entry" gives 22.
    Put16(out, 2 * (entry.name.size() + 1));
    Put8(out, static_cast<std::uint8_t>(entry.type));
    Put8(out, kBlack);
    Put32(out, links.left);
    Put32(out, links.right);
    Put32(out, links.child);
    PutZeros(out, 36);  // class id, state bits, creation and modification time
    Put32(out, entry.start);
    PutBytes(out, entry.size, 8);
}

}  // namespace

CompoundDirectory::CompoundDirectory() {
    m_entries.push_back(
        std::make_unique<DirectoryEntry>(DirectoryEntry{u"Root Entry", EntryType::Root}));
    m_current = &Root();
}

CompoundResult CompoundDirectory::AddEntry(std::u16string_view path, EntryType type) {
    const auto [storagePath, name] = SplitPath(path);
    if (name.empty()) return CompoundResult::NoName;
    // Walks with a copy, so that adding an entry does not change the current storage.
    DirectoryEntry* storage = m_current;
    const CompoundResult result = Walk(storagePath, Missing::IsMade, storage);
    return result == CompoundResult::Done ? AddChild(*storage, name, type) : result;
}

CompoundResult CompoundDirectory::ChangeDirectory(std::u16string_view path) {
    DirectoryEntry* storage = m_current;
    const CompoundResult result = Walk(path, Missing::Fails, storage);
    // A path that fails halfway leaves the current storage as it was.
    if (result == CompoundResult::Done) m_current = storage;
    return result;
}

DirectoryEntry* CompoundDirectory::FindStream(std::u16string_view path) {
    const auto [storagePath, name] = SplitPath(path);
    DirectoryEntry* storage = m_current;
    if (Walk(storagePath, Missing::Fails, storage) != CompoundResult::Done) return nullptr;
    DirectoryEntry* entry = FindChild(*storage, name);
    return entry && entry->type == EntryType::Stream ? entry : nullptr;
}

std::string CompoundDirectory::ToBytes() const {
    std::vector<Links> links(m_entries.size());
    for (std::size_t storage = 0; storage < m_entries.size(); ++storage) {
        std::vector<std::int32_t> children;
        // Runs in list order, so the children come out sorted, as LinkChildren needs them. The
        // indexes are worked out only here, because each insertion shifts those behind it.
        for (std::int32_t i = 0; i < std::ssize(m_entries); ++i) {
            if (m_entries[i]->parent == m_entries[storage].get()) children.push_back(i);
        }
        LinkChildren(children, links[storage], links);
    }
    std::string bytes;
    for (std::size_t i = 0; i < m_entries.size(); ++i) PutEntry(bytes, *m_entries[i], links[i]);
    return bytes;
}

// Moves `storage` along the path and leaves it where the walk stopped, even on failure, which is
// why the callers pass a local pointer.
CompoundResult CompoundDirectory::Walk(std::u16string_view path, Missing missing,
                                       DirectoryEntry*& storage) {
    if (path.starts_with(kSeparator)) storage = &Root();
    while (!path.empty()) {
        const std::u16string_view name = path.substr(0, path.find(kSeparator));
        // The last name has no separator after it, so the length to remove is capped at what is
        // left.
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        // Empty names come from a leading or a doubled separator.
        if (name.empty() || name == u".") continue;
        if (name == u"..") {
            // The root has no parent, so ".." stays there.
            if (storage->parent) storage = storage->parent;
            continue;
        }
        DirectoryEntry* child = FindChild(*storage, name);
        if (!child || child->type != EntryType::Storage) {
            if (missing == Missing::Fails) return CompoundResult::NoSuchStorage;
            // If a stream already has this name, AddChild answers NameTaken and the walk ends.
            const CompoundResult result = AddChild(*storage, name, EntryType::Storage);
            if (result != CompoundResult::Done) return result;
            child = FindChild(*storage, name);
        }
        storage = child;
    }
    return CompoundResult::Done;
}

CompoundResult CompoundDirectory::AddChild(DirectoryEntry& storage, std::u16string_view name,
                                           EntryType type) {
    if (name.size() > kMaxNameLength) return CompoundResult::NameTooLong;
    if (FindChild(storage, name)) return CompoundResult::NameTaken;
    // Shorter names come first, and names of equal length are ordered by their characters: "b"
    // stands before "aa". The search starts behind the root, which must keep index 0.
    const auto next = std::find_if(m_entries.begin() + 1, m_entries.end(), [&](const auto& entry) {
        return entry->name.size() == name.size() ? entry->name >= name
                                                 : entry->name.size() > name.size();
    });
    // Inserting moves only the owning pointers, not the entries, so parent pointers and m_current
    // stay valid.
    m_entries.insert(next, std::make_unique<DirectoryEntry>(
                               DirectoryEntry{std::u16string(name), type, &storage}));
    return CompoundResult::Done;
}

DirectoryEntry* CompoundDirectory::FindChild(const DirectoryEntry& storage,
                                             std::u16string_view name) const {
    for (const auto& entry : m_entries) {
        // Names must match exactly, including case, and only direct children count.
        if (entry->parent == &storage && entry->name == name) return entry.get();
    }
    return nullptr;
}
