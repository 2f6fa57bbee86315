#include "imports/gavrolex/background.h"

#include <algorithm>

#include "imports/gavrolex/grey_levels.h"
#include "imports/gavrolex/thin_lines.h"

namespace gavrolex {
namespace {

constexpr int kLeastDifference = 14;  // grey levels; light and shade drift in the course of a test
constexpr int kSmallestThing = 20;    // pixels
constexpr float kVacatedShare = 0.1F;

// In frames. It bounds the time for which a fixture that was covered for long is taken to be away.
constexpr int kLongestAbsence = 750;

}  // namespace

Background::Background(cv::Mat grey, const View& view) : m_grey(std::move(grey)) {
    Mask things = view.WithinLimits(m_grey);
    RemoveThinLines(things, view);
    for (Piece& piece : SplitIntoPieces(things, kSmallestThing)) {
        m_things.push_back({std::move(piece)});
    }
}

void Background::RemoveFrom(Mask& mask, const cv::Mat& grey) {
    ChangeTest test(grey, m_grey);
    test.Tolerate(kLeastDifference);
    const auto differs = [&](int x, int y) {
        return test.Changed(grey.ptr(y)[x], m_grey.ptr(y)[x]);
    };

    Mask hideable = mask;
    for (Thing& thing : m_things) {
        int vacated = 0;
        for (const Run& run : thing.piece.runs) {
            if (mask.Count(run) == run.Length()) continue;
            for (int x = run.begin; x < run.end; ++x) {
                vacated += !mask.Has(x, run.y) && differs(x, run.y);
            }
        }
        const bool away = vacated > kVacatedShare * thing.piece.area;
        thing.absence = std::clamp(thing.absence + (away ? 1 : -1), 0, kLongestAbsence);
        if (thing.absence == 0) continue;
        for (const Run& run : thing.piece.runs) hideable.Remove(run);
    }

    for (const Run& run : hideable.Runs()) {
        for (int x = run.begin; x < run.end; ++x) {
            if (!differs(x, run.y)) mask.Flip(x, run.y);
        }
    }
}

}  // namespace gavrolex
