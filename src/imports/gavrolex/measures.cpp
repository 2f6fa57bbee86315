#include "imports/gavrolex/measures.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gavrolex {
namespace {

constexpr int kWaveHeight = 2;             // rows beyond the water strip
constexpr float kSurfaceActivityLead = 3;  // times the activity of the rest of the animal
constexpr float kMostOfAnimal = 0.7F;

struct RowTally {
    int area = 0;
    float changed = 0;
};

/// The rows in which ripples pass in front of the animal. The two zones are left out, as paws that
/// beat above the water are no ripples; and so is most of the band when the animal lies along it.
Rows SurfaceRows(const std::vector<RowTally>& rows, const View& view, int area) {
    const Rows narrow = view.waterStrip.Widened(kWaveHeight);
    const Rows wide{std::min(narrow.begin, std::max(view.rippleBand.begin, view.upZone.end)),
                    std::max(narrow.end, std::min(view.rippleBand.end, view.downZone.begin))};
    int within = 0;
    for (int y = 0; y < std::ssize(rows); ++y) {
        if (wide.Contain(y)) within += rows[y].area;
    }
    return within > kMostOfAnimal * area ? narrow : wide;
}

/// The surface moves by itself, covering and baring even an animal that lies still. So what changes
/// along it counts only in proportion to what the rest of the animal does.
void DiscountWaves(std::vector<RowTally>& rows, Rows surface) {
    RowTally rest;
    for (int y = 0; y < std::ssize(rows); ++y) {
        if (surface.Contain(y)) continue;
        rest.area += rows[y].area;
        rest.changed += rows[y].changed;
    }
    if (rest.area == 0) return;
    const float most = kSurfaceActivityLead * rest.changed / rest.area;
    for (int y = 0; y < std::ssize(rows); ++y) {
        if (surface.Contain(y)) rows[y].changed = std::min(rows[y].changed, most * rows[y].area);
    }
}

float ChangedShare(const std::vector<RowTally>& rows, Rows zone, int area) {
    float changed = 0;
    for (int y = 0; y < std::ssize(rows); ++y) {
        if (zone.Contain(y)) changed += rows[y].changed;
    }
    return area > 0 ? std::min(changed / area, 1.0F) : 0;
}

}  // namespace

GX_MouseTarget MeasureShape(const Piece& animal, const View& view) {
    GX_MouseTarget target;
    cv::Point2d sum;
    for (const Run& run : animal.runs) {
        sum += cv::Point2d((run.begin + run.end - 1) / 2.0, run.y) * run.Length();
        if (view.upZone.Contain(run.y)) target.upArea += run.Length();
        if (view.downZone.Contain(run.y)) target.downArea += run.Length();
    }
    target.area = animal.area;
    target.x = view.region.x + cvRound(sum.x / animal.area);
    target.y = view.region.y + cvRound(sum.y / animal.area);
    return target;
}

void MeasureActivity(GX_MouseTarget& target, const Piece& animal, const View& view,
                     const cv::Mat& grey, const cv::Mat& previous, const ChangeTest& test) {
    std::vector<RowTally> rows(grey.rows);
    for (const Run& run : animal.runs) {
        const std::uint8_t* now = grey.ptr(run.y);
        const std::uint8_t* before = previous.ptr(run.y);
        int changed = 0;
        for (int x = run.begin; x < run.end; ++x) changed += test.Changed(now[x], before[x]);
        rows[run.y].area += run.Length();
        rows[run.y].changed += changed;
    }
    DiscountWaves(rows, SurfaceRows(rows, view, animal.area));
    target.activity = ChangedShare(rows, {0, grey.rows}, target.area);
    target.upActivity = ChangedShare(rows, view.upZone, target.upArea);
    target.downActivity = ChangedShare(rows, view.downZone, target.downArea);
}

void AreaScale::Apply(GX_MouseTarget& target) {
    constexpr int kLargest = std::numeric_limits<std::int16_t>::max();
    constexpr int kSmallestDivided = kLargest * 3 / 8;
    while (target.area / m_divisor > kLargest) m_divisor *= 2;
    while (m_divisor > 1 && target.area / m_divisor < kSmallestDivided) m_divisor /= 2;
    for (int* area : {&target.area, &target.upArea, &target.downArea}) *area /= m_divisor;
}

}  // namespace gavrolex
