#pragma once

#include <cstddef>
#include <cstdint>

/// How an AVI file lays out its chunks and indexes, in bytes.
namespace avi {

/// A chunk is a four-character code, the size of its data and its data, padded to an even size; a
/// list's data begin with its type.
constexpr std::uint64_t kHeadBytes = 8;
constexpr std::uint64_t kListHeadBytes = 12;

constexpr std::uint64_t Padded(std::uint64_t size) {
    return size + size % 2;
}

/// Some writers leave out the pad byte after an odd size, so the next head may stand this much
/// before where the padded size puts it.
constexpr std::uint64_t kMissingPadBytes = 1;

/// No chunk of a stream is larger: no picture needs so much, and a larger size is damaged.
constexpr std::uint32_t kMostChunkBytes = 1 << 26;

/// An entry of the closing `idx1`: the chunk's code, flags, offset and size.
constexpr std::size_t kIdx1EntryBytes = 16;
constexpr std::size_t kIdx1OffsetAt = 8;
constexpr std::size_t kIdx1SizeAt = 12;

/// An OpenDML index chunk (`indx` or `ix##`) begins with its entries' size in 4-byte numbers, its
/// kind, how many entries it has, the code of the chunks that it lists and, in an `ix##`, the
/// place from which their offsets count.
constexpr std::size_t kIndexLongsAt = 0;
constexpr std::size_t kIndexSubTypeAt = 2;
constexpr std::size_t kIndexTypeAt = 3;
constexpr std::size_t kIndexEntriesAt = 4;
constexpr std::size_t kIndexChunkIdAt = 8;
constexpr std::size_t kIndexBaseAt = 12;
constexpr std::size_t kIndexHeaderBytes = 24;
constexpr std::uint8_t kIndexOfIndexes = 0;
constexpr std::uint8_t kIndexOfChunks = 1;

/// An entry of an `ix##` chunk: where the chunk's data begin from the base, and its size, whose
/// top bit marks a picture that is not a keyframe.
constexpr std::size_t kPartIndexEntryBytes = 8;
constexpr std::uint16_t kPartIndexLongs = 2;
constexpr std::uint32_t kNotAKeyframe = 1u << 31;

/// An entry of an `indx` super index: where the `ix##` chunk begins, its size, and how long its
/// part lasts.
constexpr std::size_t kSuperIndexEntryBytes = 16;
constexpr std::size_t kSuperIndexDurationAt = 12;

}  // namespace avi
