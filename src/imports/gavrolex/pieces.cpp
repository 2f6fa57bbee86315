/*
 * Groups a mask's set pixels into pieces by linking runs in neighbouring rows that touch, then
 * gathering each group's runs with their box and area. Both passes need the order that Mask::Runs
 * gives, by row and then from left to right. A piece can in turn be counted in, drawn on or erased
 * from a mask.
 */
#include "imports/gavrolex/pieces.h"

#include <algorithm>
#include <numeric>

namespace gavrolex {
namespace {

/// For each run, the index of the first run of its piece.
std::vector<std::size_t> LinkTouchingRuns(const std::vector<Run>& runs) {
    std::vector<std::size_t> first(runs.size());
    std::iota(first.begin(), first.end(), 0);
    const auto root = [&](std::size_t i) {
        while (first[i] != i) i = first[i] = first[first[i]];
        return i;
    };

    std::size_t above = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        // Runs passed here end too early for later runs as well, so `above` never goes back. As
        // ends are exclusive, a run ending at 5 touches one beginning at 5 by a corner.
        while (runs[above].y < run.y - 1 ||
               (runs[above].y == run.y - 1 && runs[above].end < run.begin)) {
            ++above;
        }
        for (std::size_t j = above; runs[j].y < run.y && runs[j].begin <= run.end; ++j) {
            const std::size_t a = root(i);
            const std::size_t b = root(j);
            // The smaller index becomes the root, so no link points forward and a root is its
            // piece's first run.
            first[std::max(a, b)] = std::min(a, b);
        }
    }
    // Going forwards, the run linked to already points at its root, so one lookup is enough.
    for (std::size_t& link : first) link = first[link];
    return first;
}

}  // namespace

void Piece::Add(const Run& run) {
    runs.push_back(run);
    box |= cv::Rect(run.begin, run.y, run.Length(), 1);
    area += run.Length();
}

void Piece::Add(const Piece& other) {
    for (const Run& run : other.runs) Add(run);
}

int Piece::CountIn(const Mask& mask) const {
    int count = 0;
    for (const Run& run : runs) count += mask.Count(run);
    return count;
}

void Piece::DrawOn(Mask& mask) const {
    for (const Run& run : runs) mask.Add(run);
}

void Piece::EraseFrom(Mask& mask) const {
    for (const Run& run : runs) mask.Remove(run);
}

std::vector<Piece> SplitIntoPieces(const Mask& mask, int minArea) {
    const std::vector<Run> runs = mask.Runs();
    const std::vector<std::size_t> first = LinkTouchingRuns(runs);
    std::vector<int> areas(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) areas[first[i]] += runs[i].Length();

    std::vector<Piece> pieces;
    std::vector<std::size_t> place(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (areas[first[i]] < minArea) continue;
        // The root comes before the other runs of its piece, so `place` is set before they need
        // it.
        if (first[i] == i) {
            place[i] = pieces.size();
            pieces.emplace_back();
        }
        pieces[place[first[i]]].Add(runs[i]);
    }
    return pieces;
}

}  // namespace gavrolex
