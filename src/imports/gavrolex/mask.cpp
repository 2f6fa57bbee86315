/*
 * Packs pixels 64 to a word, the leftmost in the lowest bit, so that set algebra, box filters and
 * run extraction work on whole words. Work on a run goes through ForEachWord, which cuts it at
 * word borders, while the set operators pair up all words in Combine. Opened and Grown copy the
 * mask, pull from the right and below, then spread right and down by the same distances, which
 * cancels the offset of the first pass. Bits beyond the picture's width must stay clear, as Runs
 * would report them as pixels.
 */
#include "imports/gavrolex/mask.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace gavrolex {
namespace {

constexpr std::uint64_t kAllBits = ~std::uint64_t{0};

/// Eight bytes of 0 or 255 as eight bits, the first byte lowest.
std::uint64_t PackEight(const std::uint8_t* bytes) {
    // The first byte, the leftmost pixel, has to land in the lowest bits of the word.
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    // The mask keeps bit 0 of byte 0, bit 1 of byte 1 and so on, and the product adds all bytes up
    // in the top one, without carries as no two share a bit. With only bytes 0 and 2 at 255, that
    // gives 1 + 4 = 5.
    return (eight & 0x8040201008040201) * 0x0101010101010101 >> 56;
}

/// Covers a distance in doubling steps, each shorter than a word.
template <class Step>
void InSteps(int distance, Step step) {
    constexpr int kLongestStep = 32;
    for (int covered = 0; covered < distance;) {
        // After `covered` pixels a step may be one longer without leaving a gap: a distance of 5
        // takes steps of 1, 2 and 2. The last two overlap, so `step` must bear seeing a pixel
        // twice, as AND and OR do. With steps of 1 to 32, shifts by the step or by 64 less the
        // step stay defined.
        const int length = std::min({covered + 1, distance - covered, kLongestStep});
        step(length);
        covered += length;
    }
}

}  // namespace

// Index reads the height from m_size, so m_size has to stay declared before m_words. A width of 65
// takes two columns.
Mask::Mask(cv::Size size)
    : m_size(size), m_columns((size.width + kBits - 1) / kBits), m_words(Index(m_columns, 0)) {}

Mask Mask::FromBytes(const cv::Mat& bytes) {
    Mask mask(bytes.size());
    for (int y = 0; y < bytes.rows; ++y) {
        for (int column = 0; column < mask.m_columns; ++column) {
            const std::uint8_t* pixels = bytes.ptr(y) + column * kBits;
            const int count = std::min(kBits, bytes.cols - column * kBits);
            std::uint64_t word = 0;
            int x = 0;
            for (; x + 8 <= count; x += 8) word |= PackEight(pixels + x) << x;
            // The last pixels, fewer than eight, go one by one, so that nothing is read past the
            // row's end.
            for (; x < count; ++x) word |= std::uint64_t{pixels[x] != 0} << x;
            mask.Word(column, y) = word;
        }
    }
    return mask;
}

template <class Visit>
void Mask::ForEachWord(const Run& run, Visit visit) {
    for (int x = run.begin; x < run.end;) {
        const int count = std::min(run.end - x, kBits - x % kBits);
        // For a run from 60 to 70 this visits bits 60 to 63 of word 0, then bits 0 to 5 of word 1.
        // The count is at least 1, so no shift reaches 64; the run itself must lie inside the
        // picture.
        visit(x / kBits, kAllBits >> (kBits - count) << (x % kBits));
        x += count;
    }
}

int Mask::Count(const Run& run) const {
    int count = 0;
    ForEachWord(run, [&](int column, auto bits) {
        if (const std::uint64_t word = Word(column, run.y) & bits) count += std::popcount(word);
    });
    return count;
}

void Mask::Add(const Run& run) {
    ForEachWord(run, [&](int column, auto bits) { Word(column, run.y) |= bits; });
}

void Mask::Remove(const Run& run) {
    ForEachWord(run, [&](int column, auto bits) { Word(column, run.y) &= ~bits; });
}

void Mask::KeepOnly(Rows rows) {
    const int begin = std::clamp(rows.begin, 0, m_size.height);
    // Clamping from `begin` keeps the range in order: rows wholly outside the picture leave it
    // empty, and the whole mask is cleared.
    const int end = std::clamp(rows.end, begin, m_size.height);
    for (int column = 0; column < m_columns; ++column) {
        std::uint64_t* words = &Word(column, 0);
        std::fill(words, words + begin, 0);
        std::fill(words + end, words + m_size.height, 0);
    }
}

template <class Op>
Mask& Mask::Combine(const Mask& other, Op op) {
    std::ranges::transform(m_words, other.m_words, m_words.begin(), op);
    return *this;
}

Mask& Mask::operator|=(const Mask& other) {
    return Combine(other, std::bit_or());
}

Mask& Mask::operator&=(const Mask& other) {
    return Combine(other, std::bit_and());
}

Mask& Mask::operator^=(const Mask& other) {
    return Combine(other, std::bit_xor());
}

Mask& Mask::operator-=(const Mask& other) {
    return Combine(other, [](auto a, auto b) { return a & ~b; });
}

/// Each pixel becomes `op` over the box that reaches `dx` to its right and `dy` below it.
template <class Op>
void Mask::PullFromRightAndBelow(int dx, int dy, Op op) {
    const int height = m_size.height;
    for (int column = 0; column < m_columns; ++column) {
        std::uint64_t* words = &Word(column, 0);
        InSteps(dy, [&](int step) {
            const int inside = std::max(height - step, 0);
            // Running downwards in place, this reads rows that the current step has not changed
            // yet.
            for (int y = 0; y < inside; ++y) words[y] = op(words[y], words[y + step]);
            for (int y = inside; y < height; ++y) words[y] = op(words[y], std::uint64_t{0});
        });
    }
    InSteps(dx, [&](int step) {
        const std::size_t inner = Index(m_columns - 1, 0);
        std::uint64_t* words = m_words.data();
        for (std::size_t i = 0; i < inner; ++i) {
            // The word one height further on is the same row in the next column; its lowest bits
            // move into the top of this one. The last column has no such neighbour and takes in
            // zeros below.
            words[i] = op(words[i], words[i] >> step | words[i + height] << (kBits - step));
        }
        for (std::size_t i = inner; i < inner + height; ++i) {
            words[i] = op(words[i], words[i] >> step);
        }
    });
}

void Mask::SpreadRightAndDown(int dx, int dy) {
    const int height = m_size.height;
    for (int column = 0; column < m_columns && dy > 0; ++column) {
        // Upside down, so that the loop runs forwards and is vectorised.
        std::uint64_t* words = &Word(column, 0);
        std::reverse(words, words + height);
        InSteps(dy, [&](int step) {
            for (int y = 0; y + step < height; ++y) words[y] |= words[y + step];
        });
        std::reverse(words, words + height);
    }
    InSteps(dx, [&](int step) {
        // From right to left, so that the column to the left still holds its bits from before this
        // step.
        for (int column = m_columns - 1; column > 0; --column) {
            std::uint64_t* words = &Word(column, 0);
            const std::uint64_t* left = words - height;
            for (int y = 0; y < height; ++y) {
                words[y] |= words[y] << step | left[y] >> (kBits - step);
            }
        }
        std::uint64_t* first = m_words.data();
        for (int y = 0; y < height; ++y) first[y] |= first[y] << step;
    });
    // Spreading may have pushed bits past the right edge. For a width of 100 in two columns, the
    // shift by 28 keeps the low 36 bits.
    const std::uint64_t insideBits = kAllBits >> (m_columns * kBits - m_size.width);
    std::uint64_t* last = &Word(m_columns - 1, 0);
    for (int y = 0; y < height; ++y) last[y] &= insideBits;
}

Mask Mask::Opened(int width, int height) const {
    Mask result = *this;
    // Leaves only the top left corner of each box that is set throughout, from which the spread
    // paints the box again. With a width of 3, pixels 10 to 13 shrink to 10 and 11 and come back
    // whole, while two pixels alone vanish.
    result.PullFromRightAndBelow(width - 1, height - 1, std::bit_and());
    result.SpreadRightAndDown(width - 1, height - 1);
    return result;
}

Mask Mask::Grown(int dx, int dy) const {
    Mask result = *this;
    // With `dx` 2, pixel 10 first covers 8 to 10, then 8 to 12.
    result.PullFromRightAndBelow(dx, dy, std::bit_or());
    result.SpreadRightAndDown(dx, dy);
    return result;
}

std::vector<Run> Mask::Runs() const {
    std::vector<Run> runs;
    runs.reserve(m_size.height);
    for (int y = 0; y < m_size.height; ++y) {
        for (int column = 0; column < m_columns; ++column) {
            for (std::uint64_t word = Word(column, y); word != 0;) {
                const int first = std::countr_zero(word);
                const int last = first + std::countr_one(word >> first);
                // A shift by 64 is undefined, so a run that reaches the word's end is handled
                // apart.
                word = last < kBits ? word >> last << last : 0;

                const Run run{y, column * kBits + first, column * kBits + last};
                // A run across a word border is found in two parts, as 60 to 64 and 64 to 70, and
                // joined here. The row is compared too, since the row before may have ended at the
                // same x.
                if (first == 0 && !runs.empty() && runs.back().y == y &&
                    runs.back().end == run.begin) {
                    runs.back().end = run.end;
                } else {
                    runs.push_back(run);
                }
            }
        }
    }
    return runs;
}

}  // namespace gavrolex
