#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core/mat.hpp>

namespace gavrolex {

/// The pixels of row `y` from `begin` up to, but without, `end`.
struct Run {
    int y;
    int begin;
    int end;

    int Length() const { return end - begin; }
};

/// The rows from `begin` up to, but without, `end`. They may lie outside a picture.
struct Rows {
    int begin;
    int end;

    int Count() const { return end - begin; }
    bool Contain(int y) const { return y >= begin && y < end; }
    Rows Widened(int by) const { return {begin - by, end + by}; }
};

/// A set of pixels at one bit each, so that shapes can be filtered many times in every frame.
/// Masks that are combined have the same size, and all outside a mask counts as not set.
class Mask {
public:
    Mask() = default;
    explicit Mask(cv::Size size);

    /// From an 8-bit picture whose pixels are 0 or 255.
    static Mask FromBytes(const cv::Mat& bytes);

    cv::Size Size() const { return m_size; }
    bool Has(int x, int y) const { return Word(x / kBits, y) >> (x % kBits) & 1; }
    int Count(const Run& run) const;

    void Flip(int x, int y) { Word(x / kBits, y) ^= std::uint64_t{1} << (x % kBits); }
    void Add(const Run& run);
    void Remove(const Run& run);
    void KeepOnly(Rows rows);

    Mask& operator|=(const Mask& other);
    Mask& operator&=(const Mask& other);
    Mask& operator^=(const Mask& other);
    Mask& operator-=(const Mask& other);

    /// The pixels that lie in a box of this size which is set throughout.
    Mask Opened(int width, int height) const;

    /// The pixels at most `dx` across and `dy` up or down from a set one.
    Mask Grown(int dx, int dy) const;

    /// Row by row, from left to right.
    std::vector<Run> Runs() const;

private:
    static constexpr int kBits = 64;

    // Words lie column by column, which makes every shift a plain loop over neighbouring words.
    std::uint64_t& Word(int column, int y) { return m_words[Index(column, y)]; }
    std::uint64_t Word(int column, int y) const { return m_words[Index(column, y)]; }
    std::size_t Index(int column, int y) const {
        return static_cast<std::size_t>(column) * m_size.height + y;
    }

    template <class Visit>
    static void ForEachWord(const Run& run, Visit visit);
    template <class Op>
    Mask& Combine(const Mask& other, Op op);
    template <class Op>
    void PullFromRightAndBelow(int dx, int dy, Op op);
    void SpreadRightAndDown(int dx, int dy);

    cv::Size m_size;
    int m_columns = 0;
    std::vector<std::uint64_t> m_words;
};

inline Mask operator-(Mask a, const Mask& b) {
    a -= b;
    return a;
}

}  // namespace gavrolex
