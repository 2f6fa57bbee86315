#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "laid_avi.h"

/// Bytes lost, added or repeated at one place of a file that the tests laid out, and what the
/// reader must still make of it.
namespace test_videos {

struct Splice {
    enum class Kind {
        Lost,      ///< `length` bytes from `at` on are gone.
        Zeros,     ///< `length` zeros stand before `at`.
        Garbage,   ///< `length` random bytes stand before `at`.
        Repeated,  ///< The `length` bytes from `at` on stand twice.
        Zeroed,    ///< `length` bytes from `at` on are zeros, as a lost block is written back.
    };
    Kind kind;
    std::size_t at;
    std::size_t length;
};

std::string Describe(const Splice& splice);

std::string Apply(const std::string& file, const Splice& splice);

/// The video chunks whose head or data the splice changes, in order.
std::vector<int> Touched(const LaidFile& file, const Splice& splice);

/// Whether, for every video chunk that the splice touches, an index that lists it stands whole.
bool ListingsSurvive(const LaidFile& file, const Splice& splice);

/// Checks what the reader showed of the spliced file, frame by frame. Every chunk that the splice
/// does not touch shows its own picture, except those that a touched one spoils: the rest of its
/// group of pictures, and with B-frames the groups beside it. With `indexed`, each of them stands
/// in its own slot and there are as many frames as the file has chunks. Without, the frames after
/// the splice may come early, by the chunks touched at the most, since nothing tells how many
/// chunks a lost stretch held; or, after garbage as long as a chunk, one slot late.
void ExpectUntouchedInTheirSlots(const Coding& coding, const LaidFile& file, const Splice& splice,
                                 const std::vector<int>& shown, bool indexed);

}  // namespace test_videos
