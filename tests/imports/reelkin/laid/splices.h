#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "laid_avi.h"

/// Bytes lost, added, repeated or overwritten at places of a file that the tests laid out, and
/// what the reader must still make of it.
namespace test_videos {

struct Splice {
    enum class Kind {
        Lost,         ///< `length` bytes from `at` on are gone.
        Zeros,        ///< `length` zeros stand before `at`.
        Garbage,      ///< `length` bytes stand before `at`: `bytes`, random where it is empty.
        Repeated,     ///< The `length` bytes from `at` on stand twice.
        Zeroed,       ///< `length` bytes from `at` on are zeros, as a lost block is written back.
        Overwritten,  ///< `length` bytes from `at` on are `bytes`, random where it is empty.
    };
    Kind kind;
    std::size_t at;
    std::size_t length;
    /// What an overwritten stretch holds instead, or what garbage is added, as long as it:
    /// another file's bytes, say.
    std::string bytes = {};
};

std::string Describe(const Splice& splice);
std::string Describe(const std::vector<Splice>& splices);

/// The splices by the place where each begins.
std::vector<Splice> InOrder(std::vector<Splice> splices);

/// Where the file that the splice leaves goes on as it was.
std::size_t Beyond(const Splice& splice);

/// How many frames too many a reader without an index may take from what the splice adds.
int MostLate(const Splice& splice);

/// Whether two splices cannot both be made at the offsets of the intact file: their stretches
/// share a byte, a copy's second place is inside the other, or both add bytes at one place.
bool Overlap(const Splice& a, const Splice& b);

/// The file with each splice made, all given at the intact file's offsets; none may overlap, else
/// `std::invalid_argument` is thrown.
std::string Apply(const std::string& file, const std::vector<Splice>& splices);
std::string Apply(const std::string& file, const Splice& splice);

/// The video chunks whose head or data the splices change, in order.
std::vector<int> Touched(const LaidFile& file, const std::vector<Splice>& splices);
std::vector<int> Touched(const LaidFile& file, const Splice& splice);

/// Whether chunk `chunk` may show another picture than its own when the chunks `touched` are
/// damaged: it is one of them, or made from one of them: the rest of its group of pictures, and
/// with B-frames the groups beside it.
bool Spoiled(const Coding& coding, const std::vector<int>& touched, int chunk);

/// Two to five splices of the kinds that damage files, at places drawn from `random` among the
/// video chunks, often at a chunk's head; none overlaps another.
std::vector<Splice> RandomSplices(const LaidFile& file, std::mt19937& random);

/// Whether every video chunk that the splices touch is listed by an index that none of them
/// touches.
bool ListingsSurvive(const LaidFile& file, const std::vector<Splice>& splices);
bool ListingsSurvive(const LaidFile& file, const Splice& splice);

}  // namespace test_videos
