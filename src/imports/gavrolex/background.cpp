#include "imports/gavrolex/background.h"

#include <algorithm>

#include "imports/gavrolex/grey_levels.h"
#include "imports/gavrolex/thin_lines.h"

namespace gavrolex {
namespace {

constexpr int kLeastDifference = 14;  // grey levels; light and shade drift in the course of a test
constexpr int kSmallestThing = 40;    // pixels
constexpr float kVacatedShare = 0.06F;
constexpr int kClearMove = 5;  // pixels; thicker than a ripple
constexpr int kNearby = 12;    // pixels; wider than the cut that the surface makes

// In frames. It bounds the time for which a fixture that was covered for long is taken to be away.
constexpr int kLongestAbsence = 750;

Mask Differing(Mask among, const cv::Mat& grey, const cv::Mat& other, const ChangeTest& test) {
    for (const Run& run : among.Runs()) {
        const std::uint8_t* now = grey.ptr(run.y);
        const std::uint8_t* before = other.ptr(run.y);
        for (int x = run.begin; x < run.end; ++x) {
            if (!test.Changed(now[x], before[x])) among.Flip(x, run.y);
        }
    }
    return among;
}

void Copy(const std::vector<Run>& runs, const cv::Mat& from, cv::Mat& to) {
    for (const Run& run : runs) {
        std::copy_n(from.ptr(run.y) + run.begin, run.Length(), to.ptr(run.y) + run.begin);
    }
}

}  // namespace

Background::Background(cv::Mat sample, const View& view)
    : m_sample(std::move(sample)),
      m_thingPixels(view.WithinLimits(m_sample)),
      m_mended(m_sample.clone()),
      m_unseen(m_sample.size()) {
    RemoveThinLines(m_thingPixels, view);
    m_thingPixels = m_thingPixels.Grown(1, 1);  // with their blurred outlines
    for (Piece& piece : SplitIntoPieces(m_thingPixels, kSmallestThing)) {
        m_things.push_back({std::move(piece)});
    }
}

void Background::RemoveFrom(Mask& mask, const cv::Mat& grey) {
    ChangeTest test(grey, m_sample);
    test.Tolerate(kLeastDifference);
    FollowThings(Differing(m_thingPixels - mask, grey, m_sample, test));
    Mask arrived = Differing(mask - m_unseen, grey, m_mended, test);
    LearnWhatIsBared(mask, arrived, grey);
    mask &= arrived |= m_unseen;
}

void Background::FollowThings(const Mask& vacated) {
    for (Thing& thing : m_things) {
        const bool wasAway = thing.absence > 0;
        const bool away = thing.piece.CountIn(vacated) > kVacatedShare * thing.piece.area;
        thing.absence = std::clamp(thing.absence + (away ? 1 : -1), 0, kLongestAbsence);
        if (!wasAway && away) thing.piece.DrawOn(m_unseen);
        if (wasAway && thing.absence == 0) {
            thing.piece.EraseFrom(m_unseen);
            Copy(thing.piece.runs, m_sample, m_mended);
        }
    }
}

/// A place is bare when it no longer has the animal's grey, or when the animal has clearly arrived
/// somewhere that is not near it.
void Background::LearnWhatIsBared(const Mask& mask, const Mask& arrived, const cv::Mat& grey) {
    Mask bare = m_unseen - mask;
    const std::vector<Piece> rests = SplitIntoPieces(m_unseen - bare, 1);
    const Mask moved = arrived.Opened(kClearMove, kClearMove);
    if (!rests.empty() && !moved.Runs().empty()) {
        const Mask nearby = moved.Grown(kNearby, kNearby);
        for (const Piece& rest : rests) {
            if (rest.CountIn(nearby) == 0) rest.DrawOn(bare);
        }
    }
    Copy(bare.Runs(), grey, m_mended);
    m_unseen -= bare;
}

}  // namespace gavrolex
