#include "imports/gavrolex/thin_lines.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace gavrolex {
namespace {

constexpr int kSidePerLineThickness = 16;

constexpr float kUprightCover = 0.55F;  // of the contour's height; a hanging tail covers less
constexpr int kHeightPerLean = 10;      // perspective and a tilted camera make the walls lean
constexpr int kLeanSteps = 12;          // at most, to either side
constexpr int kRowsPerVote = 3;         // as good as every row, and quicker

constexpr float kLineCover = 0.6F;  // of what the animal leaves free of a row
constexpr float kFloorCover = 0.75F;
constexpr int kWidthPerFloorThickness = 6;

constexpr int kHeightPerRippleThickness = 60;
constexpr int kFineRipple = 2;
constexpr int kRippleElongation = 4;

/// The thickest line: never less than the water strip, which shows as a line when its limits admit
/// the water.
int LineThickness(const View& view) {
    return std::max(std::min(view.region.width, view.region.height) / kSidePerLineThickness,
                    view.waterStrip.Count());
}

/// Parallel lines that lean by so many pixels over a mask's height, numbered from the left.
class LeaningLines {
public:
    LeaningLines(cv::Size size, int lean, int slack)
        : m_size(size),
          m_slack(slack),
          m_margin(std::abs(lean) + slack + 1),
          m_slope(static_cast<float>(lean) / size.height) {}

    /// The line through the run's middle.
    int Through(const Run& run) const {
        return static_cast<int>((run.begin + run.end) * 0.5F - m_slope * run.y + m_margin);
    }

    /// For each line, whether it lies within the slack of one that the voters cover; empty when
    /// none does.
    std::vector<char> Covered(const std::vector<Run>& voters) const {
        std::vector<int> votes(m_size.width + 2 * m_margin + 1);
        for (const Run& run : voters) votes[Through(run) + 1] += kRowsPerVote;
        std::partial_sum(votes.begin(), votes.end(), votes.begin());

        const int needed = cvCeil(kUprightCover * m_size.height);
        const std::size_t span = 2 * m_slack + 1;
        std::vector<char> covered;
        for (std::size_t first = 0; first + span < votes.size(); ++first) {
            if (votes[first + span] - votes[first] < needed) continue;
            covered.resize(votes.size());
            std::fill_n(covered.begin() + first, span, true);
        }
        return covered;
    }

private:
    cv::Size m_size;
    int m_slack;
    int m_margin;
    float m_slope;
};

void RemoveUprightLines(Mask& mask, int thickness) {
    const int height = mask.Size().height;
    std::vector<Run> narrow = (mask - mask.Opened(thickness + 1, 1)).Runs();
    if (narrow.size() < kUprightCover * height) return;
    std::vector<Run> voters = narrow;
    std::erase_if(voters, [](const Run& run) { return run.y % kRowsPerVote != 0; });

    const int mostLean = height / kHeightPerLean;
    const int slack = 1 + mostLean / (4 * kLeanSteps);
    const int step = 4 * slack;
    for (int lean = -(mostLean / step * step); lean <= mostLean; lean += step) {
        const LeaningLines lines(mask.Size(), lean, slack);
        const std::vector<char> covered = lines.Covered(voters);
        if (covered.empty()) continue;
        std::erase_if(narrow, [&](const Run& run) {
            const bool onLine = covered[lines.Through(run)];
            if (onLine) mask.Remove(run);
            return onLine;
        });
    }
}

/// Takes out flat things that cover that share of a row's free part, except in the spared rows.
void RemoveLevelLines(Mask& mask, int thickness, float share, Rows spared) {
    const cv::Size size = mask.Size();
    const Mask tall = mask.Opened(1, thickness + 1);
    Mask flat = mask - tall;
    const Mask wavy = flat.Opened(thickness, 1).Grown(0, 1);

    Mask lines(size);
    for (int y = 0; y < size.height; ++y) {
        const Run row{y, 0, size.width};
        const int cover = spared.Contain(y) ? 0 : wavy.Count(row);
        if (2 * cover >= share * size.width && cover >= share * (size.width - tall.Count(row))) {
            lines.Add(row);
        }
    }
    flat &= lines.Grown(0, 1);
    mask -= flat;
}

/// A paw held along the surface is as flat as a ripple, but shorter for its thickness.
void RemoveRipples(Mask& mask, Rows band, int thickness) {
    Mask flat = mask - mask.Opened(1, thickness + 1);
    flat.KeepOnly(band);
    flat &= flat.Grown(0, 1).Opened(kRippleElongation * thickness, 1);
    mask -= flat;
}

}  // namespace

void RemoveThinLines(Mask& mask, const View& view) {
    const int thickness = LineThickness(view);
    RemoveLevelLines(mask, thickness, kLineCover, {});
    // An animal that lies stretched out at the surface has the shape of a floor.
    RemoveLevelLines(mask, std::max(view.region.width / kWidthPerFloorThickness, thickness),
                     kFloorCover, view.rippleBand);
    RemoveUprightLines(mask, thickness);

    const int thickestRipple =
        std::max(view.region.height / kHeightPerRippleThickness, kFineRipple + 1);
    RemoveRipples(mask, view.rippleBand, thickestRipple);
    RemoveRipples(mask, view.rippleBand, kFineRipple);
}

}  // namespace gavrolex
